// The shared data model of the cargo unit against the numbers and the cases
// that the service's description gives for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/Namespaces.h"
#include "contracts/cargo/WSCargas.h"
#include "support/ParamNames.h"
#include "tests/contracts/ElementCases.h"
#include "tests/contracts/FilledRecord.h"

namespace {

using namespace contracts::cargo;
using contracts_test::Fill;
using contracts_test::FreeLog;

// Looks a type up by the name the unit's table gives it, so a lookup needs that exact spelling,
// prefix included: "CTe.Observacao" and "Embarcador.CTe.Observacao" are two different types. The
// parameterised tests compare the result with null before they read through it.
const contracts::UnitTypeEntry* Entry(std::string_view oneName) {
    return contracts_test::FindType(UnitInfo_WSCargas(), oneName);
}

// The count is static and so covers the whole process, not one record. Tests therefore take it
// once before they build anything and compare later values with that figure; comparing with zero
// would tie them to whatever else happens to be alive.
std::size_t Live() { return soap::TRemotable::LiveCount(); }

// One row per type: the table name to look up and the number of entries its Props must hold. The
// name is the key, so types with the same local name need their prefixed forms, as with
// "Embarcador.CTe.CTe" (67) and "WebService.CTe.CTe" (127).
struct CountCase {
    const char* type;
    std::size_t elements;
};

// The element count of every shared type that the list of what the other
// endpoints rely on names.
const CountCase kElementCounts[] = {
    // clang-format off
    {"Anexo", 3}, {"Averbacao", 5}, {"Banco", 2}, {"Canhoto", 12}, {"CargaPedidoProduto", 8}, {"CentroCusto", 2},
    {"Certificado", 3}, {"Componente", 3}, {"ComponenteAdicional", 4}, {"ContaContabil", 1}, {"Container", 15},
    {"CTe.Observacao", 2}, {"CTeAnterior", 11}, {"CTeAnteriorNota", 7}, {"CTeAnulacao", 2}, {"CTeSubstituicao", 11},
    {"DadosBancarios", 6}, {"DivisaoCapacidadeModeloVeicular", 6}, {"DocumentoAnterior", 2},
    {"DocumentoAnteriorPapel", 5}, {"DocumentosCTe", 11}, {"Duplicata", 3}, {"Embarcador.Carga.Motorista", 30},
    {"Embarcador.Carga.Viagem", 16}, {"Embarcador.ConfiguracaoContabil.CentroResultado", 2},
    {"Embarcador.CTe.CTe", 67}, {"Embarcador.CTe.CTeComplementar", 1}, {"Embarcador.CTe.NotaFiscal", 17},
    {"Embarcador.CTe.Observacao", 2}, {"Embarcador.CTe.UnidadeMedida", 2}, {"Embarcador.Filial.Filial", 7},
    {"Embarcador.Financeiro.CentroResultado", 2}, {"Embarcador.Frota.Veiculo", 54}, {"Embarcador.NFe.NotaFiscal", 90},
    {"Embarcador.Pedido.Produto", 63}, {"Embarcador.Pessoas.Empresa", 19}, {"Embarcador.Pessoas.Pessoa", 43},
    {"Endereco", 18}, {"EnderecoDadosComplementares", 4}, {"EnderecoProduto", 4}, {"Equipamento", 17}, {"Filiais", 4},
    {"FinalidadeProduto", 4}, {"FreteValor", 8}, {"GrupoPessoa", 4}, {"ICMS", 12}, {"InformacaoCarga", 9},
    {"InformacaoModal", 25}, {"ISS", 6}, {"LinhaSeparacao", 5}, {"Localidade", 9}, {"Lote", 4}, {"Marca", 4},
    {"MarcaProduto", 2}, {"MesoRegiao", 2}, {"ModalAereo", 8}, {"ModalAereoManuseio", 1}, {"ModalAquaviario", 6},
    {"ModalAquaviarioBalsa", 1}, {"ModalAquaviarioContainer", 6}, {"ModalAquaviarioContainerDocumento", 5},
    {"ModalDutoviario", 3}, {"ModalFerroviario", 7}, {"ModalFerroviarioFerrovia", 1}, {"ModalMultimodal", 3},
    {"ModalMultimodalContainer", 5}, {"ModalMultimodalContainerDocumento", 5}, {"ModalRodoviario", 6}, {"Modelo", 7},
    {"ModeloVeicular", 7}, {"MotoristaContato", 6}, {"Navio", 10}, {"NFe", 16}, {"NotaFiscalContabilizacao", 18},
    {"ObjetosDeValor.Empresa", 37}, {"ObjetosDeValor.Motorista", 5}, {"Organizacao", 6}, {"OutroDocumento", 11},
    {"Pais", 3}, {"PlanoDeConta", 4}, {"Porto", 13}, {"ProdutoDivisaoCapacidade", 7}, {"ProdutoPerigoso", 9},
    {"PropostaComercial", 2}, {"Proprietario", 7}, {"QuantidadeCarga", 4}, {"Regiao", 4}, {"Schedule", 9},
    {"SegmentoVeiculo", 2}, {"Seguro", 6}, {"TecnologiaRastreador", 3}, {"TerminalPorto", 12},
    {"TipoCargaEmbarcador", 7}, {"TipoComunicacaoRastreador", 2}, {"TipoContainer", 13}, {"TipoEmbalagem", 2},
    {"TipoOperacao", 11}, {"Transbordo", 6}, {"UnidadeDeMedida", 3}, {"Volume", 7}, {"WebService.CTe.CTe", 127},
    // the load records and wrappers of that list
    {"WebService.Carga.NotaFiscal", 15}, {"WebService.Carga.Pedido", 88}, {"WebService.Carga.Protocolos", 6},
    {"PaginacaoOfint", 2}, {"PaginacaoOfProtocolosVQbIXuKl", 2}, {"RetornoOfboolean", 5}, {"RetornoOfint", 5},
    {"RetornoOfPaginacaoOfint51p1vPsU", 5}, {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", 5},
    {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", 5}, {"RetornoOfstring", 5},
    // clang-format on
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a row in its
// output. It has to stay in the namespace of CountCase; elsewhere it would not be found and the
// row would be printed in a generic form.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.type; }

// Carries no state of its own. It ties the test body and the instantiation below together by name,
// and makes each table row a separate test, so one wrong count does not hide the rows after it.
class SharedType : public ::testing::TestWithParam<CountCase> {};

TEST_P(SharedType, ElementCount) {
    const CountCase& c = GetParam();
    const contracts::UnitTypeEntry* e = Entry(c.type);
    // This has to be a fatal check, because the next lines read through the pointer. It ends the
    // test for this row alone; the other rows still run.
    ASSERT_NE(e, nullptr) << c.type;
    // The kind is settled before the size. If the name led to an array or an enumeration,
    // comparing the size of Props would report a wrong count where the real news is a wrong kind
    // of type.
    ASSERT_EQ(e->Info().Kind, soap::TypeKind::Class) << c.type;
    // For the row {"Anexo", 3} the type's Props must have exactly 3 entries. The check is an
    // equality, so adding an element to a listed type means changing its row as well.
    EXPECT_EQ(e->Info().Props.size(), c.elements) << c.type;
}

// Without this instantiation the test body above would have no rows to run on. GoogleTest accepts
// only letters, digits and underscores in a parameter name and wants each name once per suite,
// which matters here because type names such as "Embarcador.Carga.Viagem" contain dots.
INSTANTIATE_TEST_SUITE_P(CargoDataModel, SharedType, ::testing::ValuesIn(kElementCounts), testsupport::PrintedName());

// A group is a closed range of the type table: both the first and the last type belong to it. The
// rows must stand in table order, because the test expects each group to start where the one
// before it ended.
struct GroupCase {
    const char* what;
    const char* first;  // first and last type of the group, in table order
    const char* last;
    // The two counts cover the whole range from first to last. An entry of another kind, such as
    // an enumeration, would be counted in neither.
    int classes;
    int arrays;
};

// Each group of the data model with the types and arrays it specifies.
const GroupCase kGroups[] = {
    {"CT-e document of the shipper", "Embarcador.CTe.CTe", "ArrayOfSeguro", 17, 10},
    {"CT-e record of the service", "WebService.CTe.CTe", "CTe.ArrayOfObservacao", 5, 5},
    {"invoices of the shipper", "Embarcador.NFe.NotaFiscal", "ArrayOfVolume", 4, 2},
    {"freight values and taxes", "FreteValor", "ArrayOfContaContabil", 8, 2},
    {"CT-e modal details", "ModalRodoviario", "ArrayOfModalMultimodalContainerDocumento", 13, 7},
    {"parties, places and accounts", "Embarcador.Pessoas.Pessoa", "ArrayOfSubareaCliente", 23, 2},
    {"fleet and drivers", "Embarcador.Frota.Veiculo", "ArrayOfMotoristaContato", 10, 4},
    {"shipping model", "Embarcador.Carga.Carregamento", "ArrayOfEDINotfis", 20, 9},
    {"orders and products", "Embarcador.Pedido.Produto", "ArrayOfRetornoAlteracaoPedido", 17, 8},
    {"company, client, branch and driver records", "ObjetosDeValor.Empresa", "ObjetosDeValor.ArrayOfMotorista", 4, 1},
    {"maritime transport", "Navio", "ArrayOfContainer", 8, 3},
    {"vehicle configurations, operation types and attachments", "ModeloVeicular", "ArrayOfAnexo", 5, 4},
};

// Walks the groups in order and checks two things for each: that it sits directly behind its
// predecessor in the type table, and that it holds the stated numbers of classes and arrays.
// Moving a type to another group therefore shows up even when the totals over all groups stay the
// same.
TEST(CargoDataModel, TypesAndArraysOfEachGroup) {
    const auto& types = UnitInfo_WSCargas().Types;
    // A linear search that answers with the table size when the name is missing. That value is one
    // past the last valid index, so the checks in the loop can tell a missing type from one that
    // was found.
    auto index = [&](std::string_view name) {
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].OneName == name) return i;
        return types.size();
    };
    // Starts at the position of the first group instead of zero, so the table may hold other types
    // ahead of it. The first comparison with end then holds by construction, and the contiguity
    // check begins to bite with the second group.
    std::size_t end = index(kGroups[0].first);
    for (const auto& g : kGroups) {
        const std::size_t first = index(g.first), last = index(g.last);
        // A missing last type gives types.size() and stops the test here. Together with the next
        // check this also covers a missing first type, whose index would then be greater than
        // last. Both must be fatal, since the loop below indexes the table with these values.
        ASSERT_LT(last, types.size()) << g.what;
        ASSERT_LE(first, last) << g.what;
        // Catches a gap or an overlap between neighbours. If the first group ran from index 40 to
        // 66, which is 27 entries for its 17 classes and 10 arrays, end would be 67 and
        // "WebService.CTe.CTe" would have to sit at index 67.
        EXPECT_EQ(first, end) << g.what << " follows the group before it";
        int classes = 0, arrays = 0;
        for (std::size_t i = first; i <= last; ++i) {
            // The comparison yields a bool, which adds 1 on a match and 0 otherwise. At most one
            // of the two counters grows for an entry.
            classes += types[i].Info().Kind == soap::TypeKind::Class;
            arrays += types[i].Info().Kind == soap::TypeKind::DynArray;
        }
        EXPECT_EQ(classes, g.classes) << g.what;
        EXPECT_EQ(arrays, g.arrays) << g.what;
        // Since last is inclusive, the next group has to begin one further on.
        end = last + 1;
    }
}

// Describes what a record owns at its first level. The arrays list and objectCount are compared
// for every row; the objects list is compared only when it has names in it. The row for
// "FreteRota" thus asks for 6 owned objects without saying which, while "Lote" names its 3.
struct OwnedCase {
    const char* type;
    std::vector<std::string_view> arrays;   // object arrays, freed first in this order
    std::vector<std::string_view> objects;  // then these objects, in this order (when named)
    // Has to be given even when objects is filled, and must then equal the number of names there:
    // "CTeAnterior" names 3 objects and also says 3. A zero states that the record owns no single
    // objects, as for "ModalRodoviario", which owns two arrays.
    std::size_t objectCount;
};

// What a destroyed record frees, as the groups' descriptions count or name it.
const OwnedCase kOwned[] = {
    {"Embarcador.CTe.CTe",
     {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs", "NotasFiscais",
      "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos", "ProdutosPerigosos", "QuantidadesCarga",
      "Seguros"},
     {},
     25},
    {"WebService.CTe.CTe",
     {"Containeres", "ContasContabeis", "Documentos", "DocumentosAnterior", "Motoristas", "ObservacoesContribuinte"},
     {},
     37},
    {"CTeAnterior", {"Notas"}, {"PesoTotal", "ValorMercadoria", "ValorTotal"}, 3},
    {"Embarcador.NFe.NotaFiscal", {"Containeres", "Produtos", "Volumes"}, {}, 39},
    {"FreteValor", {"ComponentesAdicionais"}, {}, 7},
    {"FreteRota", {}, {}, 6},
    {"ModalAereo", {"Manuseios"}, {"DataPrevistaEntrega", "ValorTarifa"}, 2},
    {"ModalDutoviario", {}, {"DataFimPrestacaoServico", "DataInicioPrestacaoServico", "ValorTarifa"}, 3},
    {"ModalRodoviario", {"Motoristas", "Veiculos"}, {}, 0},
    {"Embarcador.Frota.Veiculo",
     {"Anexos", "Equipamentos", "Motoristas", "Reboques"},
     {"CapacidadeMaximaTanque", "CentroResultado", "GrupoPessoaSegmento", "Modelo", "ModeloVeicular", "Proprietario",
      "SegmentoVeiculo", "TecnologiaRastreador", "TipoComunicacaoRastreador", "Transportador",
      "ValorContainerAverbacao"},
     11},
    {"Embarcador.Carga.Carregamento", {"BlocosPedidosCarregamento"}, {}, 3},
    {"CargaPedidoProduto", {}, {}, 6},
    {"Embarcador.Pedido.Produto",
     {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes"},
     {"Altura",
      "AlturaCM",
      "Camada",
      "Comprimento",
      "ComprimentoCM",
      "EnderecoProduto",
      "FinalidadeProduto",
      "Largura",
      "LarguraCM",
      "Lastro",
      "LinhaSeparacao",
      "MarcaProduto",
      "MetroCubito",
      "PesoLiquidoUnitario",
      "PesoTotalEmbalagem",
      "PesoUnitario",
      "QtdPalet",
      "Quantidade",
      "QuantidadeEmbalagem",
      "QuantidadePallet",
      "QuantidadePlanejada",
      "TipoEmbalagem",
      "ValorDesconto",
      "ValorTotal",
      "ValorUnitario"},
     25},
    {"Lote", {}, {"DataFabricacao", "DataValidade", "QuantidadeLote"}, 3},
    {"ObjetosDeValor.Cliente", {"Subareas"}, {}, 0},
    {"TipoCargaEmbarcador", {}, {}, 0},
    {"AgrupamentoCarga", {}, {}, 0},
};

// Does for the ownership rows what the overload above does for the count rows: the type name
// stands for the whole row, vectors left out.
void PrintTo(const OwnedCase& c, std::ostream* os) { *os << c.type; }

class DestroyedRecord : public ::testing::TestWithParam<OwnedCase> {};

// Checks ownership twice. The first half reads from the type information which elements take owned
// values; the second fills a real record and destroys it, so that the live count shows whether the
// destructor agrees with that description.
TEST_P(DestroyedRecord, FreesWhatItsGroupSays) {
    const OwnedCase& c = GetParam();
    const contracts::UnitTypeEntry* e = Entry(c.type);
    ASSERT_NE(e, nullptr) << c.type;
    std::vector<std::string_view> arrays, objects;
    // AddItem marks an element that takes a list of objects, SetObject one that takes a single
    // object. An element with neither owns nothing that is counted here: "TipoCargaEmbarcador" has
    // a list of strings, and its row still expects no arrays and no objects.
    for (const auto& p : e->Info().Props) {
        if (p.AddItem) arrays.push_back(p.Name);
        if (p.SetObject) objects.push_back(p.Name);
    }
    // Comparing the vectors checks the order along with the names. Two elements swapped in Props
    // would fail here although the set of names is unchanged.
    EXPECT_EQ(arrays, c.arrays) << c.type;
    EXPECT_EQ(objects.size(), c.objectCount) << c.type;
    // An empty objects list means that the row gives a count alone, so comparing it would wrongly
    // fail for types such as "FreteValor", which has 7 owned objects and no names listed.
    if (!c.objects.empty()) {
        EXPECT_EQ(objects, c.objects) << c.type;
    }

    // Taken directly before the record is built, so that both comparisons below measure this
    // record and what hangs from it.
    const auto before = Live();
    auto filled = Fill(e->Info(), 2);
    // One for the record, two for every object array and one for every single object.
    // "CTeAnterior" has 1 array and 3 objects, which gives 1 + 2 * 1 + 3 = 6; "Embarcador.CTe.CTe"
    // has 11 and 25, which gives 1 + 22 + 25 = 48. The sum leaves no room for deeper levels, so
    // the values put in must be empty records themselves.
    EXPECT_EQ(Live(), before + 1 + 2 * arrays.size() + objects.size()) << c.type;
    // Dropping the holder destroys the record, and with it everything it owns. A value that was
    // not freed would leave the count above the starting figure.
    filled.Holder.reset();
    EXPECT_EQ(Live(), before) << c.type;
}

// The prefix is the same as for the count rows; the suite name keeps the two sets of tests apart.
INSTANTIATE_TEST_SUITE_P(CargoDataModel, DestroyedRecord, ::testing::ValuesIn(kOwned), testsupport::PrintedName());

TEST(CargoDataModel, OwnershipIsDeepAndNothingIsShared) {
    // A party frees its address, the address its town, the town its country
    // and region; a bank account holder and the other side of a border are
    // whole records of their own.
    const auto before = Live();
    {
        auto pessoa = std::make_unique<Embarcador_Pessoas_Pessoa>();
        auto endereco = std::make_unique<Endereco>();
        auto cidade = std::make_unique<Localidade>();
        // The country and the region are set before the town is handed on. After the move into the
        // address the local pointer is null, so a later call through it would dereference null;
        // the same order applies at each level of this block.
        cidade->SetPais(std::make_unique<Pais>());
        cidade->SetRegiao(std::make_unique<Regiao>());
        endereco->SetCidade(std::move(cidade));
        pessoa->SetEndereco(std::move(endereco));
        auto conta = std::make_unique<DadosBancarios>();
        // The account holder is a second person record, separate from the person that owns the
        // account. Ownership therefore runs downwards and forms no cycle.
        conta->SetPortadorConta(std::make_unique<Embarcador_Pessoas_Pessoa>());
        pessoa->SetDadosBancarios(std::move(conta));

        auto fronteira = std::make_unique<Fronteira>();
        auto outroLado = std::make_unique<Fronteira>();
        outroLado->SetFronteiraOutroLado(std::make_unique<Fronteira>());
        fronteira->SetFronteiraOutroLado(std::move(outroLado));
        // The 7 are the person, address, town, country, region, bank account and account holder.
        // The 3 are the border, its other side and the other side of that one. All of them hang
        // from pessoa or fronteira by now.
        EXPECT_EQ(Live(), before + 7 + 3);
    }
    EXPECT_EQ(Live(), before);

    // A vehicle frees its trailers with what they own, two levels down.
    {
        auto veiculo = std::make_unique<Embarcador_Frota_Veiculo>();
        // List setters take plain pointers, and the record that receives them becomes the owner.
        // The local pointer must not be deleted here: the trailer goes when veiculo does, as the
        // count after the block confirms.
        auto reboque = new Embarcador_Frota_Veiculo();
        reboque->SetReboques({new Embarcador_Frota_Veiculo()});
        reboque->SetModelo(std::make_unique<Modelo>());
        veiculo->SetReboques({reboque});
        // Four records: the vehicle, its trailer, the trailer's own trailer and the trailer's
        // model. The local pointer reboque adds none, as it refers to a record already counted.
        EXPECT_EQ(Live(), before + 4);
    }
    EXPECT_EQ(Live(), before);
}

// The counterpart to the ownership tests: lists of numbers, strings and variants are held by
// value, so filling them must leave the live count alone. The second half checks how the three
// array types describe their items.
TEST(CargoDataModel, PlainArraysOwnNothing) {
    const auto before = Live();
    {
        ObjetosDeValor_Cliente cliente;
        // The list mixes a number and a string, which an array of variants permits and an array
        // with a fixed item kind would not.
        cliente.SetCidades({rtl::Variant(1), rtl::Variant(std::string("Chapec\xC3\xB3"))});
        Embarcador_Carga_Carregamento carregamento;
        carregamento.SetProtocolosPedidos({10, 20, 30});
        TipoCargaEmbarcador tipo;
        tipo.SetCNPJsDoTipoCargaNoEmbarcador({"11222333000181"});
        // The 3 are the records on the stack. The two variants, three numbers and one string
        // inside them add nothing, since they are not remotable objects.
        EXPECT_EQ(Live(), before + 3);
        EXPECT_EQ(carregamento.GetProtocolosPedidos().size(), 3u);
    }
    EXPECT_EQ(Live(), before);
    struct Case {
        const soap::TypeInfo& array;
        soap::ValueKind item;
        const char* xml;
    };
    const Case cases[] = {
        {TypeInfo_ArrayOfint(), soap::ValueKind::Int, "int"},
        {TypeInfo_ArrayOfstring(), soap::ValueKind::String, "string"},
        {TypeInfo_ArrayOfanyType(), soap::ValueKind::Variant, "anyType"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.array.ItemKind, c.item) << c.xml;
        // The table name is put together from the item's XML name, so "int" leads to "ArrayOfint".
        // These arrays belong to the common serialization namespace and not to one of the
        // service's own, unlike the object arrays of the unit.
        EXPECT_EQ(Entry(std::string("ArrayOf") + c.xml)->Namespace, contracts::kSerializationArraysNamespace) << c.xml;
    }
}

using contracts_test::ElementCase;

// Value elements with and without the nillable flag, dates as dateTime
// against dates held as text, and the names the service spells its own way.
const ElementCase kElements[] = {
    {"Embarcador.CTe.CTe", "DataCancelamento", "dateTime", soap::ValueKind::DateTime, 5},
    {"Embarcador.CTe.CTe", "DataEmissao", "dateTime", soap::ValueKind::DateTime, 1},
    {"Embarcador.CTe.CTe", "IndicadorIETomador", "IndicadorIE", soap::ValueKind::Enumeration, 5},
    {"Embarcador.CTe.CTe", "IndicadorGlobalizado", "OpcaoSimNao", soap::ValueKind::Enumeration, 1},
    {"Embarcador.CTe.CTe", "Numero", "int", soap::ValueKind::Int, 1},
    {"Embarcador.CTe.CTe", "Serie", "string", soap::ValueKind::String, 5},
    {"Embarcador.CTe.CTe", "NFEs", "ArrayOfNFe", soap::ValueKind::Array, 5},
    {"Embarcador.CTe.CTe", "Xml", "string", soap::ValueKind::String, 5},
    {"WebService.CTe.CTe", "DataEmissao", "string", soap::ValueKind::String, 5},
    {"WebService.CTe.CTe", "Serie", "int", soap::ValueKind::Int, 1},
    {"WebService.CTe.CTe", "Protocolo", "int", soap::ValueKind::Int, 1},
    {"WebService.CTe.CTe", "XML", "string", soap::ValueKind::String, 5},
    {"WebService.CTe.CTe", "InticativoRetencaoIss", "boolean", soap::ValueKind::Boolean, 1},
    {"WebService.CTe.CTe", "TipoOperacao", "TipoOperacao", soap::ValueKind::Object, 5},
    {"CTeSubstituicao", "Emitente", "double", soap::ValueKind::Double, 1},
    {"DocumentoAnterior", "Emitente", "Embarcador.Pessoas.Pessoa", soap::ValueKind::Object, 5},
    {"NFe", "Volumes", "decimal", soap::ValueKind::Decimal, 1},
    {"ProdutoPerigoso", "QuantidadeTotal", "decimal", soap::ValueKind::Decimal, 5},
    {"ProdutoPerigoso", "UnidadeDeMedida", "UnidadeDeMedidaCTeAereo", soap::ValueKind::Enumeration, 5},
    {"Embarcador.NFe.NotaFiscal", "ClassificacaoNFe", "ClassificacaoNFe", soap::ValueKind::Enumeration, 5},
    {"Embarcador.NFe.NotaFiscal", "DataEmissao", "string", soap::ValueKind::String, 5},
    {"Embarcador.NFe.NotaFiscal", "TipoCarga", "TipoCargaEmbarcador", soap::ValueKind::Object, 5},
    {"Embarcador.NFe.NotaFiscal", "TipoDeCarga", "string", soap::ValueKind::String, 5},
    {"Embarcador.NFe.NotaFiscal", "VolumesTotal", "decimal", soap::ValueKind::Decimal, 1},
    {"Volume", "Quantidade", "int", soap::ValueKind::Int, 1},
    {"Canhoto", "Latitude", "string", soap::ValueKind::String, 5},
    {"Lote", "DataFabricacao", "dateTime", soap::ValueKind::DateTime, 1},
    {"FreteRota", "rotaSemFrete", "anyType", soap::ValueKind::Variant, 5},
    {"ModalAereo", "NumeroMinuta", "long", soap::ValueKind::Long, 5},
    {"ModalAereo", "ValorTarifa", "decimal", soap::ValueKind::Decimal, 5},
    {"ModalFerroviario", "FerroviaEmitente", "FerroviaResponsavel", soap::ValueKind::Enumeration, 5},
    {"ModalFerroviario", "TipoTrafego", "TipoTrafego", soap::ValueKind::Enumeration, 1},
    {"ModalFerroviarioFerrovia", "Ferrovia", "double", soap::ValueKind::Double, 1},
    {"ModalMultimodal", "IndicadorNegociavel", "OpcaoSimNao", soap::ValueKind::Enumeration, 5},
    {"ModalRodoviario", "Motoristas", "ObjetosDeValor.ArrayOfMotorista", soap::ValueKind::Array, 5},
    {"Certificado", "DataFim", "dateTime", soap::ValueKind::DateTime, 1},
    {"Endereco", "Latitude", "string", soap::ValueKind::String, 5},
    {"SubareaCliente", "CodigoCliente", "double", soap::ValueKind::Double, 1},
    {"Embarcador.Carga.Motorista", "Ativo", "boolean", soap::ValueKind::Boolean, 5},
    {"Embarcador.Carga.Motorista", "tipoMotorista", "TipoMotorista", soap::ValueKind::Enumeration, 1},
    {"Embarcador.Frota.Veiculo", "Ativo", "boolean", soap::ValueKind::Boolean, 1},
    {"Embarcador.Frota.Veiculo", "KilometragemAtual", "int", soap::ValueKind::Int, 1},
    {"Equipamento", "Hodometro", "decimal", soap::ValueKind::Decimal, 1},
    {"Equipamento", "Renavan", "string", soap::ValueKind::String, 5},
    {"Embarcador.Carga.Carregamento", "ProtocoloPreCarga", "string", soap::ValueKind::String, 5},
    {"Embarcador.Carga.Carregamento", "ProtocoloCarregamento", "int", soap::ValueKind::Int, 1},
    {"PropostaComercial", "CodigoIntegracao", "int", soap::ValueKind::Int, 1},
    {"Embarcador.Pedido.Produto", "Imuno", "int", soap::ValueKind::Int, 5},
    {"Embarcador.Pedido.Produto", "UnidadeMedida", "string", soap::ValueKind::String, 5},
    {"ProdutoDivisaoCapacidade", "Piso", "int", soap::ValueKind::Int, 5},
    {"AlteracaoPedido", "Navio", "string", soap::ValueKind::String, 5},
    {"ObjetosDeValor.Cliente", "Codigo", "double", soap::ValueKind::Double, 1},
    {"ObjetosDeValor.Cliente", "Raio", "int", soap::ValueKind::Int, 1},
    {"ObjetosDeValor.Empresa", "Inscricao_ST", "string", soap::ValueKind::String, 5},
    {"Container", "Tara", "int", soap::ValueKind::Int, 1},
    {"TipoContainer", "Tara", "decimal", soap::ValueKind::Decimal, 1},
    {"Porto", "DiasAntesDoPodParaEnvioDaDocumentacao", "int", soap::ValueKind::Int, 5},
    {"Porto", "Localidade", "Endereco", soap::ValueKind::Object, 5},
};

// The rows are chosen in contrasting pairs. "Serie" is a string with flags 5 in one CT-e record
// and an int with flags 1 in the other, and the element is "Xml" in the first but "XML" in the
// second. A change that makes such pairs uniform would break the wire format of one side.
TEST(CargoDataModel, ElementTypesAndFlags) { contracts_test::ExpectElements(UnitInfo_WSCargas(), kElements); }

// Both values lie outside the 32-bit range. Cut down to 32 bits, 98765432109 would come back as
// -18815699 and -5000000000 as -705032704, so a narrow field anywhere between setter and getter
// fails the comparison.
TEST(CargoDataModel, LongNumbersKeepValuesBeyondThirtyTwoBits) {
    ModalAereo aereo;
    aereo.SetNumeroMinuta(INT64_C(98765432109));
    aereo.SetNumeroOperacionalConhecimentoAereo(-INT64_C(5000000000));
    EXPECT_EQ(aereo.GetNumeroMinuta(), INT64_C(98765432109));
    EXPECT_EQ(aereo.GetNumeroOperacionalConhecimentoAereo(), -INT64_C(5000000000));
    // Checked while compiling, and for the exact type: a getter returning a reference would fail
    // too. The operand of decltype is not evaluated, so the next line creates no CTeAnterior. That
    // line pins the opposite case, a number that must stay at 32 bits.
    static_assert(std::is_same_v<decltype(aereo.GetNumeroMinuta()), std::int64_t>);
    static_assert(std::is_same_v<decltype(CTeAnterior().GetNumero()), std::int32_t>);
}

// Two types with one XML name, each with its namespace and type information. The information is
// held by reference because the test compares addresses; a copy would never match what the
// registry returns.
struct SharedNameCase {
    const char* xml;
    const char* clr1;
    const soap::TypeInfo& info1;
    const char* clr2;
    const soap::TypeInfo& info2;
};

TEST(CargoDataModel, TypesSharingALocalNameAreToldApartByNamespace) {
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
    // Both registries are local and empty until this call, so the lookups below see this unit's
    // registrations and nothing that another test has added.
    RegistrarWSCargas(inv, rem);
    const SharedNameCase cases[] = {
        {"CTe", "Dominio.ObjetosDeValor.Embarcador.CTe", Embarcador_CTe_CTe::ClassTypeInfo(),
         "Dominio.ObjetosDeValor.WebService.CTe", WebService_CTe_CTe::ClassTypeInfo()},
        {"NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe", Embarcador_CTe_NotaFiscal::ClassTypeInfo(),
         "Dominio.ObjetosDeValor.Embarcador.NFe", Embarcador_NFe_NotaFiscal::ClassTypeInfo()},
        {"Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe", Embarcador_CTe_Observacao::ClassTypeInfo(),
         "Dominio.ObjetosDeValor.CTe", CTe_Observacao::ClassTypeInfo()},
        {"UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe", Embarcador_CTe_UnidadeMedida::ClassTypeInfo(),
         "Dominio.Enumeradores", TypeInfo_Dominio_Enumeradores_UnidadeMedida()},
        {"Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga", Embarcador_Carga_Motorista::ClassTypeInfo(),
         "Dominio.ObjetosDeValor", ObjetosDeValor_Motorista::ClassTypeInfo()},
        {"Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas", Embarcador_Pessoas_Empresa::ClassTypeInfo(),
         "Dominio.ObjetosDeValor", ObjetosDeValor_Empresa::ClassTypeInfo()},
        {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
         Embarcador_ConfiguracaoContabil_CentroResultado::ClassTypeInfo(),
         "Dominio.ObjetosDeValor.Embarcador.Financeiro", Embarcador_Financeiro_CentroResultado::ClassTypeInfo()},
        {"BlocoCarregamento", "Dominio.ObjetosDeValor.Embarcador.Carga",
         Embarcador_Carga_BlocoCarregamento::ClassTypeInfo(), "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",
         Embarcador_Carga_MontagemCarga_BlocoCarregamento::ClassTypeInfo()},
        {"ArrayOfBlocoCarregamento", "Dominio.ObjetosDeValor.Embarcador.Carga",
         TypeInfo_Embarcador_Carga_ArrayOfBlocoCarregamento(), "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga",
         TypeInfo_Embarcador_Carga_MontagemCarga_ArrayOfBlocoCarregamento()},
        {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga", TypeInfo_Embarcador_Carga_ArrayOfMotorista(),
         "Dominio.ObjetosDeValor", TypeInfo_ObjetosDeValor_ArrayOfMotorista()},
        {"ArrayOfObservacao", "Dominio.ObjetosDeValor.Embarcador.CTe", TypeInfo_Embarcador_CTe_ArrayOfObservacao(),
         "Dominio.ObjetosDeValor.CTe", TypeInfo_CTe_ArrayOfObservacao()},
    };
    for (const auto& c : cases) {
        // The local name alone would be ambiguous, so the lookup takes the namespace URI with it.
        // For "Motorista" the two namespaces must lead to two different type information objects,
        // and the address comparison shows which one was found.
        EXPECT_EQ(rem.Find(contracts::DataContractNamespace(c.clr1), c.xml), &c.info1) << c.xml;
        EXPECT_EQ(rem.Find(contracts::DataContractNamespace(c.clr2), c.xml), &c.info2) << c.xml;
        // The way back, from type to registration, must give the shared XML name for both types.
        // That name is what goes on the wire, without the prefix that the C++ class name carries.
        EXPECT_EQ(rem.Find(c.info1)->XMLName(), c.xml);
        EXPECT_EQ(rem.Find(c.info2)->XMLName(), c.xml);
        // The registered names have to differ even though the XML names agree, as otherwise a
        // lookup by that name could not tell the two apart.
        EXPECT_NE(rem.Find(c.info1)->Name, rem.Find(c.info2)->Name) << c.xml;
    }
    // Both observation arrays write their items as "Observacao".
    EXPECT_EQ(rem.GetExternalPropName(Embarcador_CTe_CTe::ClassTypeInfo(), "ObservacoesFisco"),
              "[ArrayItemName=\"Observacao\"]");
    EXPECT_EQ(rem.GetExternalPropName(WebService_CTe_CTe::ClassTypeInfo(), "ObservacoesContribuinte"),
              "[ArrayItemName=\"Observacao\"]");
}

TEST(CargoDataModel, EachListIsWrittenByItsOwnFlag) {
    Embarcador_CTe_CTe cte;
    // An empty list that has been set still counts as stored. The setter's flag decides what is
    // written, not the number of items, so a caller can send an empty element as distinct from
    // leaving it out.
    cte.SetObservacoesFisco({});
    EXPECT_EQ(soap::StoredElements(cte), std::vector<std::string_view>{"ObservacoesFisco"});
    QuantidadeCarga q;
    // Unidade and UnidadeMedida are separate elements with similar names. Setting one must not
    // mark the other, which would happen if the two shared a flag.
    q.SetUnidade(Dominio_Enumeradores_UnidadeMedida::KG);
    EXPECT_TRUE(q.Unidade_Specified());
    EXPECT_FALSE(q.UnidadeMedida_Specified());
    FreteValor frete;
    auto icms = std::make_unique<ICMS>();
    icms->SetAliquota(std::make_unique<soap::TXSDecimal>("12.00"));
    frete.SetICMS(std::move(icms));
    // One of the eight elements of FreteValor has been set, so one name comes back. The tax record
    // is read through the getter below because icms is null after the move.
    EXPECT_EQ(soap::StoredElements(frete), std::vector<std::string_view>{"ICMS"});
    EXPECT_EQ(soap::StoredElements(*frete.GetICMS()), std::vector<std::string_view>{"Aliquota"});
}

}  // namespace
