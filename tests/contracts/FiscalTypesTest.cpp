// The own types of the NF-e, CT-e and MDF-e units against their element
// tables: types, flags and wire order of the elements, the enumerations, the
// arrays, what is written after an assignment and what a record frees.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/Namespaces.h"
#include "tests/contracts/ElementCases.h"
#include "tests/contracts/FilledRecord.h"
#include "tests/contracts/FiscalRegistries.h"

namespace {

using namespace contracts::fiscal;
using contracts_test::ElementCase;
using contracts_test::FreeLog;
using Names = std::vector<std::string_view>;
using soap::ValueKind;

// The URI tables below hold just the tail of a namespace and append it to this prefix. It is a
// std::string so that + with a literal yields a whole URI, which is what the registry entries are
// compared with.
const std::string kDc(contracts::kDataContractPrefix);

// The loops over these units cover the types the three units declare themselves. The cargo unit is
// left out, so its enumerations and arrays do not enter the totals that are compared with the
// sizes of the case tables.
const contracts::UnitInfo* const kUnits[] = {&UnitInfo_WSNFe(), &UnitInfo_WSCTe(), &UnitInfo_WSMDFe()};

// The ownership tests take this count before they build anything and compare against it
// afterwards. Working with the difference keeps them independent of objects that are alive
// elsewhere in the process.
std::size_t Live() { return soap::TRemotable::LiveCount(); }

// In the element tables index 1 stands for an element that may be left out, and 5 for one that may
// also be nil. The test sorts elements into values and the rest, then gathers the values that
// carry 5.
TEST(FiscalTypes, EveryElementIsOptionalAndOnlyTheDescribedValuesAreNillable) {
    // Text, object and array elements are always nillable; of the value
    // elements only these are.
    const std::set<std::string> nillableValues = {
        "MDFe.ValePedagio.TipoCompra", "CCe.DataEmissao",
        "CCe.DataRetornoSefaz",        "Faturas.DataEmissaoFatura",
        "Faturas.SituacaoFatura",      "CTeFatura.DataEmissaoFatura",
        "CTeFatura.SituacaoFatura",    "DadosAverbacao.DataRetorno",
        "DadosAverbacao.Percentual",   "ApoliceSeguro.DataUltimoAlerta",
    };
    // Collecting the names and comparing whole sets at the end catches both directions: a value
    // that became nillable shows up as an extra name, and one that lost the flag as a missing
    // name.
    std::set<std::string> found;
    for (const auto* unit : kUnits)
        for (const auto& t : unit->Types) {
            // Enumerations and arrays are described by their members or their item type, not by
            // elements, so the element rules are checked on classes alone.
            if (t.Info().Kind != soap::TypeKind::Class) continue;
            // With no parent, Props is the full list of a type's elements. The other tests here
            // read Props without following a base type and would miss inherited elements if this
            // stopped holding.
            EXPECT_EQ(t.Info().Parent, nullptr) << t.OneName << " derives from no other type";
            for (const auto& p : t.Info().Props) {
                // OneName can contain a dot itself, so TipoCompra of MDFe.ValePedagio becomes
                // "MDFe.ValePedagio.TipoCompra". New entries in nillableValues have to use this
                // same form.
                const std::string name = std::string(t.OneName) + "." + std::string(p.Name);
                EXPECT_NE(p.Specified, nullptr) << name;
                // Date-times and decimals count as values here although the records hold them as
                // objects set by pointer. That is why CCe.DataEmissao with index 5 needs an entry
                // in the list, while the text CCe.Protocolo with the same index does not.
                const bool value =
                    p.Kind != ValueKind::String && p.Kind != ValueKind::Object && p.Kind != ValueKind::Array;
                if (!value) {
                    EXPECT_EQ(p.Index, 5) << name;
                } else if (p.Index == 5) {
                    found.insert(name);
                } else {
                    EXPECT_EQ(p.Index, 1) << name;
                }
            }
        }
    EXPECT_EQ(found, nillableValues);
}

TEST(FiscalTypes, ElementTypesAndFlags) {
    // A row gives the owning type, the element, the element's type name, its kind and its index.
    // MDFe.ValePedagio stands in this table despite its prefix, because the NF-e unit is the one
    // that declares it.
    const ElementCase nfe[] = {
        {"TokenNF", "AverbacaoNF", "Averbacao", ValueKind::Object, 5},
        {"TokenNF", "TipoNotaFiscalIntegrada", "TipoNotaFiscalIntegrada", ValueKind::Enumeration, 1},
        {"TokenNF", "Token", "string", ValueKind::String, 5},
        {"NotaFiscalChave", "Status", "StatusNfe", ValueKind::Enumeration, 1},
        {"CanhotoAvulso", "Destinatario", "Embarcador.Pessoas.Pessoa", ValueKind::Object, 5},
        {"CanhotoAvulso", "Numero", "int", ValueKind::Int, 1},
        {"CanhotoAvulso", "SituacaoCanhoto", "SituacaoCanhoto", ValueKind::Enumeration, 1},
        {"MDFe.ValePedagio", "QuantidadeEixos", "int", ValueKind::Int, 1},
        {"MDFe.ValePedagio", "TipoCompra", "TipoCompraValePedagio", ValueKind::Enumeration, 5},
        {"MDFe.ValePedagio", "ValorValePedagio", "decimal", ValueKind::Decimal, 1},
        {"PaginacaoOfNotaFiscal6G1AQy_Sx", "Itens", "Embarcador.NFe.ArrayOfNotaFiscal", ValueKind::Array, 5},
        {"PaginacaoOfCanhoto6G1AQy_Sx", "Itens", "ArrayOfCanhoto", ValueKind::Array, 5},
        {"PaginacaoOfCanhoto6G1AQy_Sx", "NumeroTotalDeRegistro", "int", ValueKind::Int, 1},
        {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "Objeto", "CanhotoNotaFiscal", ValueKind::Object, 5},
        {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "Status", "boolean", ValueKind::Boolean, 1},
    };
    // The same element name can have different types here, so rows cannot be copied from one owner
    // to another. SeguradoraAverbacao is an IntegradoraAverbacao in DadosAverbacao but a
    // SeguradoraAverbacao in ApoliceSeguro, and CodigoIntegracao is an int in DadosAverbacao but a
    // string in Ocorrencia.
    const ElementCase cte[] = {
        {"CCe", "CampoCCe", "ArrayOfCampoCCe", ValueKind::Array, 5},
        {"CCe", "DataEmissao", "dateTime", ValueKind::DateTime, 5},
        {"CCe", "Protocolo", "string", ValueKind::String, 5},
        {"CCe", "Status", "StatusCCe", ValueKind::Enumeration, 1},
        {"CampoCCe", "IndicadorRepeticao", "boolean", ValueKind::Boolean, 1},
        {"CampoCCe", "TipoCampo", "TipoCampoCCe", ValueKind::Enumeration, 1},
        {"Faturas", "SituacaoFatura", "SituacaoFatura", ValueKind::Enumeration, 5},
        {"Faturas", "ValorAgrupado", "decimal", ValueKind::Decimal, 1},
        {"FaturasCTe", "Faturas", "ArrayOfFaturas", ValueKind::Array, 5},
        {"FaturasCTe", "Viagem", "Embarcador.Carga.Viagem", ValueKind::Object, 5},
        {"Titulo", "CTe", "WebService.CTe.CTe", ValueKind::Object, 5},
        {"Titulo", "StatusPagamento", "StatusTitulo", ValueKind::Enumeration, 1},
        {"SituacaoCTe", "SituacaoDocumento", "SituacaoDocumento", ValueKind::Enumeration, 1},
        {"RetornoIntegracaoPagamento", "ProtolocoIntegracao", "int", ValueKind::Int, 1},
        {"DadosDoMercante", "ChaveCte", "string", ValueKind::String, 5},
        {"RequestAnulacaoGerencial", "ChaveCte", "string", ValueKind::String, 5},
        {"DadosAverbacao", "CTe", "Embarcador.CTe.CTe", ValueKind::Object, 5},
        {"DadosAverbacao", "CodigoIntegracao", "int", ValueKind::Int, 1},
        {"DadosAverbacao", "Forma", "FormaAverbacaoCTE", ValueKind::Enumeration, 1},
        {"DadosAverbacao", "NummeroBooking", "string", ValueKind::String, 5},
        {"DadosAverbacao", "Percentual", "decimal", ValueKind::Decimal, 5},
        {"DadosAverbacao", "SeguradoraAverbacao", "IntegradoraAverbacao", ValueKind::Enumeration, 1},
        {"DadosAverbacao", "tentativasIntegracao", "int", ValueKind::Int, 1},
        {"ApoliceSeguro", "FimVigencia", "dateTime", ValueKind::DateTime, 1},
        {"ApoliceSeguro", "DataUltimoAlerta", "dateTime", ValueKind::DateTime, 5},
        {"ApoliceSeguro", "SeguradoraAverbacao", "SeguradoraAverbacao", ValueKind::Enumeration, 1},
        {"ApoliceSeguro", "ValorLimiteApolice", "decimal", ValueKind::Decimal, 1},
        {"Ocorrencia", "CodigoIntegracao", "string", ValueKind::String, 5},
        {"Ocorrencia", "Pedidos", "WebService.Ocorrencia.ArrayOfPedido", ValueKind::Array, 5},
        {"DadosCTes", "ListaCte", "Embarcador.CTe.ArrayOfCTe", ValueKind::Array, 5},
        {"WebService.CTe.CTeComplementar", "CTe", "WebService.CTe.CTe", ValueKind::Object, 5},
        {"RetornoOfArrayOfSituacaoCTepIzbOyUQ", "Objeto", "ArrayOfSituacaoCTe", ValueKind::Array, 5},
        {"RetornoOfArrayOfDadosAverbacao_S2VakUsz", "Objeto", "ArrayOfDadosAverbacao", ValueKind::Array, 5},
        {"PaginacaoOfCTepIzbOyUQ", "Itens", "WebService.CTe.ArrayOfCTe", ValueKind::Array, 5},
    };
    // TransportadoraEmitente points to two different company types, one for MDFe and another for
    // MDFeAquaviario. In RetornoOfStatusMDFeCgwIm_SdB the Objeto element is an enumeration with
    // index 1, whereas in the wrappers that carry an object or an array it has index 5.
    const ElementCase mdfe[] = {
        {"MDFe", "ChavesDeCTe", "ArrayOfstring", ValueKind::Array, 5},
        {"MDFe", "DataAutorizacao", "dateTime", ValueKind::DateTime, 1},
        {"MDFe", "ProtocolosDeCTe", "ArrayOfint", ValueKind::Array, 5},
        {"MDFe", "StatusMDFe", "StatusMDFe", ValueKind::Enumeration, 1},
        {"MDFe", "TransportadoraEmitente", "Embarcador.Pessoas.Empresa", ValueKind::Object, 5},
        {"MDFeAquaviario", "TerminaisDestino", "ArrayOfTerminalPorto", ValueKind::Array, 5},
        {"MDFeAquaviario", "TipoModalMDFe", "TipoModalMDFe", ValueKind::Enumeration, 1},
        {"MDFeAquaviario", "TransportadoraEmitente", "ObjetosDeValor.Empresa", ValueKind::Object, 5},
        {"MDFeAquaviario", "UsarDadosCTe", "boolean", ValueKind::Boolean, 1},
        {"MDFeManual", "ListaValePedagio", "MDFe.ArrayOfValePedagio", ValueKind::Array, 5},
        {"MDFeManual", "Motoristas", "Embarcador.Carga.ArrayOfMotorista", ValueKind::Array, 5},
        {"MDFeManual", "Veiculo", "Embarcador.Frota.Veiculo", ValueKind::Object, 5},
        {"CIOT", "CNPJCPFResponsavel", "string", ValueKind::String, 5},
        {"ProtocoloMDFeManual", "protocoloMDFeManual", "int", ValueKind::Int, 1},
        {"PaginacaoOfMDFeUBGeyIFJ", "Itens", "ArrayOfMDFe", ValueKind::Array, 5},
        {"RetornoOfMDFeUBGeyIFJ", "Objeto", "MDFe", ValueKind::Object, 5},
        {"RetornoOfStatusMDFeCgwIm_SdB", "Objeto", "StatusMDFe", ValueKind::Enumeration, 1},
    };
    contracts_test::ExpectElements(UnitInfo_WSNFe(), nfe);
    contracts_test::ExpectElements(UnitInfo_WSCTe(), cte);
    contracts_test::ExpectElements(UnitInfo_WSMDFe(), mdfe);
}

// Keeps the order of Props, which is the order under test. The result holds views, so it depends
// on the type information staying alive and copies no text.
Names ElementsOf(const soap::TypeInfo& info) {
    Names out;
    for (const auto& p : info.Props) out.push_back(p.Name);
    return out;
}

// Element order is part of the contract, so a property moved within a type's table changes the
// messages even though the set of elements stays the same. The cases pick types where the order is
// easy to get wrong.
TEST(FiscalTypes, ElementsInWireOrder) {
    struct Case {
        const soap::TypeInfo& info;
        Names elements;
    };
    // Names are ordered by character code, not as in a dictionary. CTe and ChaveCTe share the C,
    // then T (84) sorts before h (104); a lower-case t (116) at the start puts
    // tentativasIntegracao after all the capitals.
    const Case cases[] = {
        // The grouped invoice's elements stand among the others by name.
        {CTeFatura::ClassTypeInfo(),
         {"Banco",
          "Chave",
          "DataEmissao",
          "DataEmissaoFatura",
          "DataEmissaoFaturaFormatado",
          "DataEmissaoFormatado",
          "DataVencimento",
          "DataVencimentoFormatado",
          "Desconto",
          "Empresa",
          "Favorecido",
          "Numero",
          "NumeroBoleto",
          "NumeroControle",
          "NumeroFaturaAgrupado",
          "NumeroFaturaIndividual",
          "PDFBoleto",
          "PDFCTe",
          "PDFFatura",
          "Protocolo",
          "SituacaoFatura",
          "ValorAgrupado",
          "ValorIndividual",
          "ValorTotal",
          "Viagem"}},
        // Upper-case letters first: CTe before ChaveCTe, tentativasIntegracao last.
        {DadosAverbacao::ClassTypeInfo(),
         {"Adicional",
          "ApoliceSeguroAverbacao",
          "Averbacao",
          "CTe",
          "ChaveCTe",
          "ChaveNFe",
          "CodigoIntegracao",
          "CodigoRetorno",
          "DataRetorno",
          "Desconto",
          "Forma",
          "IOF",
          "MensagemRetorno",
          "NumeroCarga",
          "NumeroOS",
          "NummeroBooking",
          "Percentual",
          "Protocolo",
          "SeguradoraAverbacao",
          "SituacaoFechamento",
          "Status",
          "Tipo",
          "tentativasIntegracao"}},
        {MDFeAquaviario::ClassTypeInfo(),
         {"Destino", "MDFe", "Origem", "PortoDesembarque", "PortoEmbarque", "TerminaisDestino", "TerminaisOrigem",
          "TipoModalMDFe", "TransportadoraEmitente", "UsarDadosCTe", "UsarSeguroCTe", "Viagem"}},
        {MDFe_ValePedagio::ClassTypeInfo(),
         {"CNPJFornecedor", "CNPJResponsavel", "CodigoAgendamentoPorto", "NumeroComprovante", "QuantidadeEixos",
          "TipoCompra", "ValorValePedagio"}},
        {RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU::ClassTypeInfo(),
         {"CodigoMensagem", "DataRetorno", "Mensagem", "Objeto", "Status"}},
        {PaginacaoOfCTeAverbacaopIzbOyUQ::ClassTypeInfo(), {"Itens", "NumeroTotalDeRegistro"}},
    };
    // Comparing whole vectors checks completeness as well as order. Names must match letter for
    // letter, so NummeroBooking and its like have to stay spelled as the tables have them.
    for (const auto& c : cases) EXPECT_EQ(ElementsOf(c.info), c.elements) << c.info.Name;
}

// One enumeration with the namespace it is registered under and its members in the order of their
// values. The position in the list is the value, counted from 0.
struct EnumCase {
    const soap::TypeInfo& info;
    std::string uri;
    Names members;
};

Names MembersOf(const soap::TypeInfo& info) { return Names(info.Members.begin(), info.Members.end()); }

// Two namespaces end in Enumeradores, one of them directly under Dominio and the other under
// Embarcador. A type placed in the wrong one would still have the right members, so the URI is
// checked along with them.
TEST(FiscalTypes, EnumerationsWithTheirMembers) {
    const std::string dominio = kDc + "Dominio.Enumeradores";
    const std::string embarcador = kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    const EnumCase cases[] = {
        {TypeInfo_StatusNfe(), embarcador, {"Autorizado", "Cancelado"}},
        {TypeInfo_TipoNotaFiscalIntegrada(), embarcador, {"Faturamento", "RemessaPallet"}},
        {TypeInfo_TipoCompraValePedagio(), dominio, {"Nenhum", "Cartao", "Tag", "Cupom"}},
        {TypeInfo_TipoCampoCCe(), dominio, {"Texto", "Inteiro", "Decimal", "Selecao", "Data"}},
        {TypeInfo_StatusCCe(), dominio, {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"}},
        {TypeInfo_SituacaoFatura(),
         embarcador,
         {"EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao",
          "AguardandoAprovacao", "AprovacaoRejeitada"}},
        {TypeInfo_StatusTitulo(),
         embarcador,
         {"Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"}},
        {TypeInfo_SituacaoDocumento(), embarcador, {"NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"}},
        {TypeInfo_SeguradoraAverbacao(), embarcador, {"NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"}},
        {TypeInfo_IntegradoraAverbacao(), dominio, {"NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"}},
        {TypeInfo_SituacaoAverbacaoFechamento(), embarcador, {"Todas", "EmAberto", "EmFechamento", "Finalizada"}},
        {TypeInfo_ResponsavelSeguro(), embarcador, {"Transportador", "Embarcador"}},
        {TypeInfo_TipoDocumentoRetorno(), embarcador, {"Nenhum", "PDF", "XML", "Todos"}},
        {TypeInfo_TipoModalMDFe(), embarcador, {"Todos", "Rodoviario", "Aquaviario"}},
    };
    // The type information carries the members but the namespace is read from the registry entry,
    // so the registries have to be filled before the cases run.
    contracts_test::FiscalRegistries r;
    // Adds 1 for each type whose kind is Enumeration, since the comparison converts to 0 or 1. The
    // units give 3 + 10 + 1 = 14, the number of rows above, so a new enumeration without a row
    // makes the test fail.
    std::size_t enumerations = 0;
    for (const auto* unit : kUnits)
        for (const auto& t : unit->Types) enumerations += t.Info().Kind == soap::TypeKind::Enumeration;
    EXPECT_EQ(enumerations, std::size(cases));
    for (const auto& c : cases) {
        // A reordering fails here even when no name changes, because it would shift the numeric
        // values that EnumName and EnumValue translate.
        EXPECT_EQ(MembersOf(c.info), c.members) << c.info.Name;
        // A fatal check, since the next line dereferences the entry. It ends the whole test, so
        // cases after a missing type are not reported in that run.
        ASSERT_NE(r.rem.Find(c.info), nullptr) << c.info.Name;
        EXPECT_EQ(r.rem.Find(c.info)->URI, c.uri) << c.info.Name;
    }
    // The two enumerations of registration services differ in their third member only.
    EXPECT_EQ(soap::EnumValue(TypeInfo_IntegradoraAverbacao(), "Quorum"), 2);
    // A name that is not a member yields -1 and not some default member. Bradesco is member 2 of
    // SeguradoraAverbacao, the place Quorum takes in IntegradoraAverbacao, so mixing up the two
    // types would go unnoticed by number alone.
    EXPECT_EQ(soap::EnumValue(TypeInfo_IntegradoraAverbacao(), "Bradesco"), -1);
    EXPECT_EQ(soap::EnumValue(TypeInfo_SeguradoraAverbacao(), "Quorum"), -1);
    EXPECT_EQ(soap::EnumName(TypeInfo_TipoModalMDFe(), static_cast<int>(TipoModalMDFe::Rodoviario)), "Rodoviario");
}

// The array's name on the wire and the name of its item type are kept apart because they follow
// different rules: ArrayOfValePedagio has no prefix, while its item is found as MDFe.ValePedagio.
struct ArrayCase {
    const soap::TypeInfo& info;
    const char* xml;
    const char* item;  // one name of the item type
    std::string uri;
};

// The unit that declares an array does not decide its namespace. ArrayOfTerminalPorto belongs to
// the MDF-e unit but is registered under Embarcador.Carga, where its items live.
TEST(FiscalTypes, ArraysOfObjectsInTheNamespaceOfTheirItems) {
    const std::string nfe = kDc + "Dominio.ObjetosDeValor.Embarcador.NFe";
    const std::string wsCte = kDc + "Dominio.ObjetosDeValor.WebService.CTe";
    const std::string cte = kDc + "Dominio.ObjetosDeValor.Embarcador.CTe";
    const std::string mdfe = kDc + "Dominio.ObjetosDeValor.MDFe";
    const ArrayCase cases[] = {
        {TypeInfo_ArrayOfTokenNF(), "ArrayOfTokenNF", "TokenNF", nfe},
        {TypeInfo_ArrayOfNotaFiscalChave(), "ArrayOfNotaFiscalChave", "NotaFiscalChave", nfe},
        {TypeInfo_ArrayOfCanhoto(), "ArrayOfCanhoto", "Canhoto", nfe},
        {TypeInfo_ArrayOfCanhotoAvulso(), "ArrayOfCanhotoAvulso", "CanhotoAvulso", nfe},
        {TypeInfo_ArrayOfDadosNotaFiscal(), "ArrayOfDadosNotaFiscal", "DadosNotaFiscal",
         kDc + "Dominio.ObjetosDeValor.WebService.NFe"},
        {TypeInfo_ArrayOfCampoCCe(), "ArrayOfCampoCCe", "CampoCCe", wsCte},
        {TypeInfo_ArrayOfCTeFatura(), "ArrayOfCTeFatura", "CTeFatura", wsCte},
        {TypeInfo_ArrayOfTitulo(), "ArrayOfTitulo", "Titulo", wsCte},
        {TypeInfo_ArrayOfSituacaoCTe(), "ArrayOfSituacaoCTe", "SituacaoCTe", wsCte},
        {TypeInfo_ArrayOfFaturas(), "ArrayOfFaturas", "Faturas", wsCte},
        {TypeInfo_ArrayOfCTeAverbacao(), "ArrayOfCTeAverbacao", "CTeAverbacao", wsCte},
        {TypeInfo_ArrayOfCTeComplementar(), "ArrayOfCTeComplementar", "WebService.CTe.CTeComplementar", wsCte},
        {TypeInfo_ArrayOfDadosAverbacao(), "ArrayOfDadosAverbacao", "DadosAverbacao", cte},
        {TypeInfo_ArrayOfTokenCte(), "ArrayOfTokenCte", "TokenCte", cte},
        {TypeInfo_WebService_Ocorrencia_ArrayOfPedido(), "ArrayOfPedido", "WebService.Ocorrencia.Pedido",
         kDc + "Dominio.ObjetosDeValor.WebService.Ocorrencia"},
        {TypeInfo_ArrayOfCIOT(), "ArrayOfCIOT", "CIOT", mdfe},
        {TypeInfo_MDFe_ArrayOfValePedagio(), "ArrayOfValePedagio", "MDFe.ValePedagio", mdfe},
        {TypeInfo_ArrayOfMDFe(), "ArrayOfMDFe", "MDFe", kDc + "Dominio.ObjetosDeValor.WebService.MDFe"},
        {TypeInfo_ArrayOfTerminalPorto(), "ArrayOfTerminalPorto", "TerminalPorto",
         kDc + "Dominio.ObjetosDeValor.Embarcador.Carga"},
    };
    contracts_test::FiscalRegistries r;
    // The same completeness guard as for the enumerations: 5 + 10 + 4 = 19 arrays in the three
    // units against 19 rows. An array added to a unit needs a row here.
    std::size_t arrays = 0;
    for (const auto* unit : kUnits)
        for (const auto& t : unit->Types) arrays += t.Info().Kind == soap::TypeKind::DynArray;
    EXPECT_EQ(arrays, std::size(cases));
    for (const auto& c : cases) {
        // ItemTypeName is text and is compared with the qualified name where the item has one,
        // such as WebService.CTe.CTeComplementar. Using the short wire name in the table would
        // fail.
        EXPECT_EQ(c.info.ItemTypeName, c.item) << c.xml;
        EXPECT_EQ(c.info.ItemKind, ValueKind::Object) << c.xml;
        const soap::RemTypeEntry* e = r.rem.Find(c.info);
        ASSERT_NE(e, nullptr) << c.xml;
        // Name and URI are checked together because neither identifies an array alone;
        // ArrayOfValePedagio, for one, is also the name of an array in the cargo unit.
        EXPECT_EQ(e->XMLName(), c.xml);
        EXPECT_EQ(e->URI, c.uri) << c.xml;
    }
}

// Whether an element is written depends on its setter having been called, not on the value. The
// cases therefore assign zeros, false, empty text and first members, which a test on the value
// would take for absent.
TEST(FiscalTypes, OnlyAssignedElementsAreWritten) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table may not capture anything. Each
        // call builds a fresh record and hands its ownership to the caller.
        std::unique_ptr<soap::TRemotable> (*make)();
        Names written;
    };
    const Case cases[] = {
        {"a token alone",
         [] {
             auto t = std::make_unique<TokenNF>();
             t->SetToken("a1b2");
             // The explicit conversion to the base pointer fixes the lambda's return type.
             // Returning t as it is would deduce a pointer to TokenNF, and the lambda would no
             // longer convert to make.
             return std::unique_ptr<soap::TRemotable>(std::move(t));
         },
         {"Token"}},
        {"the first member of an enumeration",
         [] {
             auto v = std::make_unique<MDFe_ValePedagio>();
             // Nenhum is the first member and so has the value 0. The element must still appear,
             // because leaving it out would tell the receiver that no purchase type was given.
             v->SetTipoCompra(TipoCompraValePedagio::Nenhum);
             return std::unique_ptr<soap::TRemotable>(std::move(v));
         },
         {"TipoCompra"}},
        {"the first status",
         [] {
             auto n = std::make_unique<NotaFiscalChave>();
             n->SetStatus(StatusNfe::Autorizado);
             return std::unique_ptr<soap::TRemotable>(std::move(n));
         },
         {"Status"}},
        {"an int assigned 0",
         [] {
             auto d = std::make_unique<DadosNotaFiscal>();
             d->SetNumero(0);
             return std::unique_ptr<soap::TRemotable>(std::move(d));
         },
         {"Numero"}},
        {"nothing assigned", [] { return std::unique_ptr<soap::TRemotable>(std::make_unique<DadosNotaFiscal>()); }, {}},
        {"a vehicle alone",
         [] {
             auto m = std::make_unique<MDFeManual>();
             // Nothing is assigned inside the vehicle, yet its element is expected. Holding the
             // object is enough, and the list names elements of the outer record alone, not those
             // of the vehicle.
             m->SetVeiculo(std::make_unique<contracts::cargo::Embarcador_Frota_Veiculo>());
             return std::unique_ptr<soap::TRemotable>(std::move(m));
         },
         {"Veiculo"}},
        {"an empty text and a false",
         [] {
             auto c = std::make_unique<CampoCCe>();
             c->SetValorAlterado("");
             c->SetIndicadorRepeticao(false);
             return std::unique_ptr<soap::TRemotable>(std::move(c));
         },
         {"IndicadorRepeticao", "ValorAlterado"}},
        {"a status carried in Objeto",
         [] {
             auto r = std::make_unique<RetornoOfStatusMDFeCgwIm_SdB>();
             // Here Objeto holds an enumeration member directly, so the setter takes a value and
             // no object changes owner.
             r->SetObjeto(contracts::cargo::StatusMDFe::Todos);
             return std::unique_ptr<soap::TRemotable>(std::move(r));
         },
         {"Objeto"}},
        {"the protocol of a manual issue",
         [] {
             auto p = std::make_unique<ProtocoloMDFeManual>();
             p->SetprotocoloMDFeManual(0);
             return std::unique_ptr<soap::TRemotable>(std::move(p));
         },
         {"protocoloMDFeManual"}},
    };
    // The record returned by make is a temporary that lives until the end of this statement, long
    // enough for its elements to be read and compared. It is freed before the next case.
    for (const auto& c : cases) EXPECT_EQ(soap::StoredElements(*c.make()), c.written) << c.what;
}

// Deleting the outermost object must free the whole tree, children before the object that holds
// them. The test compares the exact sequence of freed addresses and not just the final count.
TEST(FiscalTypes, ResultWrapperFreesItsPageTheReceiptsAndTheirParties) {
    const auto before = Live();
    auto* result = new RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU();
    auto* page = new PaginacaoOfCanhotoAvulso6G1AQy_Sx();
    // The array holds plain pointers. The receipts in it get an owner when the array is handed to
    // the page further down; up to then nothing here would free them.
    ArrayOfCanhotoAvulso receipts;
    std::vector<const soap::TRemotable*> expected;
    for (int i = 0; i < 2; ++i) {
        auto* receipt = new CanhotoAvulso();
        auto* party = new contracts::cargo::Embarcador_Pessoas_Pessoa();
        receipt->SetDestinatario(party);
        receipts.push_back(receipt);
        // The party comes before its receipt because a record frees what it holds before it is
        // gone itself. After two rounds the list reads party, receipt, party, receipt; page and
        // result follow.
        expected.insert(expected.end(), {party, receipt});
    }
    // Moving hands the two receipts over to the page, which frees them from now on. The local
    // array must not be used to delete them afterwards.
    page->SetItens(std::move(receipts));
    result->SetObjeto(page);
    expected.insert(expected.end(), {page, result});
    // Six objects: the result, the page, two receipts and two parties. The check comes before the
    // delete, so an object copied by a setter would show up here.
    EXPECT_EQ(Live(), before + 6);
    // Created right before the delete so that the log covers just this release. The freed pointers
    // are compared as addresses and never dereferenced.
    FreeLog log;
    delete result;
    EXPECT_EQ(log.Freed(), expected);
    EXPECT_EQ(Live(), before);
}

// The chain is four levels deep: record, policy, insurer, party. Date-times and decimals are
// included because they are counted and freed as objects too.
TEST(FiscalTypes, RegistrationRecordFreesThePolicyDownToTheInsurersParty) {
    namespace cargo = contracts::cargo;
    const auto before = Live();
    auto* dados = new DadosAverbacao();
    auto* apolice = new ApoliceSeguro();
    auto* seguradora = new Seguradora();
    auto* cliente = new cargo::Embarcador_Pessoas_Pessoa();
    auto* fim = new soap::TXSDateTime();
    seguradora->SetClienteSeguradora(cliente);
    apolice->SetFimVigencia(fim);
    apolice->SetSeguradora(seguradora);
    auto* cte = new cargo::Embarcador_CTe_CTe();
    auto* retorno = new soap::TXSDateTime();
    auto* adicional = new soap::TXSDecimal();
    auto* percentual = new soap::TXSDecimal();
    // Percentual is set first and Adicional last, while the expected sequence starts with
    // adicional and has percentual near the end. The order of release thus comes from the
    // declaration of the fields and not from the calls.
    dados->SetPercentual(percentual);
    dados->SetCTe(cte);
    dados->SetDataRetorno(retorno);
    dados->SetApoliceSeguroAverbacao(apolice);
    dados->SetAdicional(adicional);
    // Nine objects: the registration record, policy, insurer, party, CT-e, two date-times and two
    // decimals.
    EXPECT_EQ(Live(), before + 9);
    FreeLog log;
    delete dados;
    // Objects in declaration order, each with what it holds before itself.
    EXPECT_EQ(log.Freed(), (std::vector<const soap::TRemotable*>{adicional, fim, cliente, seguradora, apolice, cte,
                                                                 retorno, percentual, dados}));
    EXPECT_EQ(Live(), before);
}

TEST(FiscalTypes, StatusResultHoldsAMemberAndOwnsNothing) {
    // SetObject and AddItem are the hooks through which a property would take over an object or an
    // array item. Both being null for all elements means that this wrapper has nothing to free.
    for (const auto& p : RetornoOfStatusMDFeCgwIm_SdB::ClassTypeInfo().Props) {
        EXPECT_EQ(p.SetObject, nullptr) << p.Name;
        EXPECT_EQ(p.AddItem, nullptr) << p.Name;
    }
    RetornoOfStatusMDFeCgwIm_SdB r;
    r.SetObjeto(contracts::cargo::StatusMDFe::Autorizado);
    // Index 3 follows from the element order CodigoMensagem, DataRetorno, Mensagem, Objeto,
    // Status. The check of the name below stops the test if that order changes, before a different
    // property is read as the enumeration.
    const soap::PropInfo& objeto = RetornoOfStatusMDFeCgwIm_SdB::ClassTypeInfo().Props[3];
    ASSERT_EQ(objeto.Name, "Objeto");
    EXPECT_EQ(soap::EnumName(objeto.Type(), static_cast<int>(r.GetObjeto())), "Autorizado");
}

}  // namespace
