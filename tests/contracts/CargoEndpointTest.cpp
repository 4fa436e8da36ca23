// The cargo endpoint ICargas and the whole cargo unit against the numbers
// and cases that the service's description gives: operations, parameter
// entries, result wrappers, registration totals per namespace.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/Namespaces.h"
#include "contracts/cargo/WSCargas.h"
#include "tests/contracts/ElementCases.h"

namespace {

using namespace contracts::cargo;
using Names = std::vector<std::string_view>;

// The constants below are built from this one. Objects in one source file are initialised in the
// order of their definitions, so it has to stay above them; otherwise kVoz would be joined from a
// string that does not exist yet.
const std::string kDc = "http://schemas.datacontract.org/2004/07/";
const std::string kVoz = kDc + "VOZ.WebService";
// Held as a std::string so that the tests can join it with literals by + and can choose between it
// and a computed namespace in one conditional expression.
const std::string kArrays(contracts::kSerializationArraysNamespace);

// Gives each test its own pair of registries with the cargo unit registered once. Totals such as
// the number of entries would be wrong if tests shared registries and registered the unit again.
// The members are ready when the constructor body runs, although they are declared after it.
struct Registries {
    Registries() { RegistrarWSCargas(inv, rem); }
    soap::TInvokableClassRegistry inv;
    soap::TRemotableTypeRegistry rem;
};

// Throws because the fatal GoogleTest checks can only be used in functions that return void.
// GoogleTest reports the exception as a failure of the running test. The reference leads into r,
// so each caller keeps its Registries object alive next to it.
const soap::InterfaceEntry& Cargas(const Registries& r) {
    const soap::InterfaceEntry* e = r.inv.Find(ICargas::InterfaceTypeInfo());
    if (!e) throw std::runtime_error("ICargas is not registered");
    return *e;
}

using contracts_test::HasEntry;

// The names in the order of the method table, compared position by position; inserting an
// operation in the middle shifts all that follow. The spelling is part of the contract, since the
// name also goes into the action URI and the name of the result, so
// "AtualizarPLPeObejtoPostalCorreios" has to stay as it is.
const char* const kOperations[] = {
    "GerarEncaixeRetira",
    "AtualizarPLPeObejtoPostalCorreios",
    "RecebimentoBooking",
    "SolicitarPreCalculoCarga",
    "InformarRotaCarga",
    "IntegrarValePedagioCarga",
    "InformarDadosTransporteCarga",
    "InformarEmbarqueContainer",
    "GerarCarregamento",
    "AjustarDatasPedido",
    "CallbackIntegracaoBooking",
    "SalvarDocumentoTransporte",
    "AdicionarCargaCompleta",
    "EnviarCancelamentoCarga",
    "EnviarCargaDocumentos",
    "ConfirmarFrete",
    "InformarSeparacaoMercadoria",
    "SalvarNavioViagemDirecao",
    "AlterarQuantidadeContainerBooking",
    "BuscarCargasPorTransportador",
    "BuscarCargasPorTransportadorV2",
    "ConfirmarIntegracaoCargaTransportador",
    "EncerrarCarga",
    "BuscaTiposDeOperacao",
    "BuscarModelosVeiculares",
    "BuscarTiposDeCargaEmbarcador",
    "ConsultarCargaAtivaPorNumero",
    "AtualizarPedido",
    "AdicionarCarga",
    "AdicionarAgrupamentoDeCargas",
    "AgruparCargas",
    "AtualizarCarga",
    "AtualizarValorFrete",
    "AtualizarStatusPreCarga",
    "AtualizarRolagemCarga",
    "BuscarCarga",
    "BuscarCargasAgrupadasAguardandoIntegracao",
    "ConfirmarIntegracaoCargasAgrupadas",
    "BuscarSituacaoCarga",
    "BuscarDocumentacao",
    "BuscarDocumentacoesPendentesIntegracao",
    "BuscarCargasPendentesIntegracao",
    "BuscarCargasRedespachoPendenteIntegracao",
    "AdicionarPedido",
    "TransferirPedidoEntreCargas",
    "RemoverPedido",
    "ConfirmarIntegracaoCarga",
    "FecharCarga",
    "AverbarCarga",
    "BloquearCancelamentoCarga",
    "InformarSinitroAvariaCarga",
    "BuscarCargasAguardandoConfirmacaoCancelamento",
    "ConfirmarRecebimentoCancelamentoCarga",
    "SolicitarCancelamentoDaCarga",
    "SolicitarCancelamentoDosDocumentosDaCarga",
    "SolicitarCancelamentoDoPedido",
    "ConsultarDetalhesCancelamentoDaCarga",
    "ConsultarDetalhesCancelamentoDocumentosDaCarga",
    "ConsultarRateioFreteProdutos",
    "BuscarCargaPorCodigosIntegracao",
    "BuscarResumoCargaPorCodigosIntegracao",
    "BuscarCarregamentoEmMontagemPendenteIntegracao",
    "BuscarCarregamentosPendentesIntegracao",
    "BuscarPreCarga",
    "ConfirmarIntegracaoCarregamento",
    "ConfirmarIntegracaoCarregamentoEmMontagem",
    "VincularCargas",
    "BloquearCargaFilaCarregamento",
    "LiberarCargaFilaCarregamento",
    "LiberarEmissaoSemNFe",
    "SolicitarEnvioEmailDocumentosDaCarga",
    "ConfirmarImpressaoCarga",
    "ConfirmarIntegracaoCargaComCanhotosDigitalizados",
    "AlterarNumeroCarga",
    "RemoverOutrosNumerosCarga",
    "ConsultarCargaPedido",
    "InformarInicioViagemCarga",
    "BuscarCargasCanceladasPorTransportador",
    "ConfirmarIntegracaoCancelamentoTransportador",
    "BuscarDiarioBordo",
    "AlterarPedido",
    "AtualizarModeloVeicularCarga",
    "BuscarReciboValePedagio",
    "BuscarListaReciboValePedagio",
    "BuscarDocumentoCIOT",
    "ConsultarAlteracoesPedidosFinalizadas",
    "BuscarCargasComCanhotosDigitalizados",
    "CriarFaixaTemperatura",
    "AtualizarFaixaTemperatura",
    "BuscarEDINotfisCargas",
    "BuscarAgrupamentoCarga",
    "ConfirmarConsultaAlteracoesPedidosFinalizadas",
    "BuscarCargaPedidoDestinado",
    "BuscarDetalhesValePedagio",
    "ConfirmarIntegracaoCargaPedidoDestinado",
    "DisponibilizarCargaPedidosDestinadoParaSeparacao",
    "BuscarCargaPorTransportador",
    "SalvarProduto",
    "IniciarViagem",
    "FinalizarViagem",
    "AtualizarPrevisaoEntrega",
};

// Pins what a client needs to address the service at all: the interface's identity, its namespace,
// the pattern for the action header and the document style.
TEST(CargoEndpoint, InterfaceWithItsNamespaceActionAndStyle) {
    Registries r;
    // The unit registers this interface and no other. The check is fatal because a different
    // number would leave it unclear which entry the rest of the test is about.
    ASSERT_EQ(r.inv.Interfaces().size(), 1u);
    const soap::InterfaceEntry& e = Cargas(r);
    EXPECT_EQ(e.Name, "ICargas");
    EXPECT_EQ(e.Guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(e.Namespace, "http://tempuri.org/");
    EXPECT_EQ(e.WSDLEncoding, "utf-8");
    EXPECT_EQ(e.Documentation, "");
    EXPECT_EQ(e.ExternalName, "");
    // The registered action is a pattern. The last check of this test shows the placeholder being
    // replaced with the operation name to give the address that is sent.
    EXPECT_EQ(e.SOAPAction, "http://tempuri.org/ICargas/%operationName%");
    // An equality and not a test of one bit, so any further option set on the interface fails here
    // too.
    EXPECT_EQ(e.Options, static_cast<unsigned>(soap::ioDocument));
    EXPECT_EQ(r.inv.GetActionURIOfOperation(ICargas::InterfaceTypeInfo(), "AtualizarPLPeObejtoPostalCorreios"),
              "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios");
}

TEST(CargoEndpoint, OperationsInTableOrderEachNamingItsResult) {
    Registries r;
    const soap::InterfaceEntry& e = Cargas(r);
    // Fatal because the loop uses one index for both lists; with more methods than names it would
    // read past the end of kOperations. The list has 101 names.
    ASSERT_EQ(e.Methods.size(), std::size(kOperations));
    for (std::size_t i = 0; i < e.Methods.size(); ++i) {
        const soap::MethodEntry& m = e.Methods[i];
        EXPECT_EQ(m.Name, kOperations[i]) << "operation " << i + 1;
        EXPECT_EQ(m.ExternalName, "");
        // The option tells the SOAP layer which element of the answer holds the return value. For
        // "FecharCarga" it must read [ReturnName="FecharCargaResult"], the same name that the
        // result entry carries below.
        EXPECT_EQ(m.Options, "[ReturnName=\"" + m.Name + "Result\"]");
        EXPECT_EQ(m.Flags, 5) << m.Name;
        // Calling back() on an empty vector is undefined, so this must stop the test first. An
        // operation without parameters still has one entry, the one for its result.
        ASSERT_FALSE(m.Params.empty());
        const soap::ParamEntry& result = m.Params.back();  // the result comes last
        EXPECT_EQ(result.Name, m.Name + "Result");
        // The namespace is that of the result wrappers and is the same for every operation,
        // whatever namespace the data inside the wrapper comes from.
        EXPECT_EQ(result.Options, "[Namespace=\"" + kVoz + "\"]") << m.Name;
        EXPECT_EQ(result.Flags, 4) << m.Name;
    }
}

// Compares two descriptions of the same operations: the signatures in the interface's type
// information and the entries made at registration. Each parameter is sorted by kind and by
// whether it has an entry of its own, and the totals are checked at the end.
TEST(CargoEndpoint, ParameterEntriesByKind) {
    Registries r;
    const soap::InterfaceEntry& e = Cargas(r);
    // One map counts parameters with an entry, the other those without. Both start counts at zero
    // when a kind first turns up, so a kind that never occurs is missing from the map and must be
    // missing from the expected one too.
    std::map<std::string, int> entries, without;
    Names withoutParameters;
    int total = 0;
    const auto& methods = ICargas::InterfaceTypeInfo().Methods;
    // From here on one index serves both lists, which is sound only if they have the same length
    // and follow the same order.
    ASSERT_EQ(methods.size(), e.Methods.size());
    for (std::size_t i = 0; i < methods.size(); ++i) {
        const soap::IntfMethodInfo& sig = methods[i];
        const soap::MethodEntry& m = e.Methods[i];
        if (sig.Params.empty()) withoutParameters.push_back(sig.Name);
        // The registered side has one entry more, the result at the end. The check is fatal
        // because the inner loop takes its bound from the signature and indexes the registered
        // list with it.
        ASSERT_EQ(m.Params.size(), sig.Params.size() + 1) << m.Name;
        for (std::size_t k = 0; k < sig.Params.size(); ++k) {
            const soap::ParamInfo& p = sig.Params[k];
            const soap::ParamEntry& entry = m.Params[k];
            EXPECT_EQ(entry.Name, p.Name);
            std::string kind;
            // Kinds that carry a namespace or text get a common label; the rest keep the name of
            // their type, which is how "int", "boolean" and "decimal" come to be keys of the
            // second map.
            switch (p.Kind) {
            case soap::ValueKind::Object: kind = "data contract"; break;
            case soap::ValueKind::Array: kind = "array"; break;
            case soap::ValueKind::String: kind = "string"; break;
            case soap::ValueKind::Enumeration: kind = "enumeration"; break;
            default: kind = std::string(p.TypeName); break;
            }
            if (HasEntry(entry)) {
                // A boolean or decimal that has an entry is counted as a nillable value, whichever
                // of the two it is. Without an entry it keeps its own type name, so the same type
                // can appear in both maps under different keys.
                ++entries[kind == "boolean" || kind == "decimal" ? "nillable value" : kind];
                ++total;
            } else {
                ++without[kind];
            }
        }
        // Adds 1 when the result has an entry. Results go into the total alone and not into the
        // map by kind.
        total += HasEntry(m.Params.back());
    }
    // The 86 parameters of the map below, 42 + 33 + 7 + 1 + 3, plus one result for each of the 101
    // operations. If this total fails while the map holds, the difference lies in the results.
    EXPECT_EQ(total, 187);
    EXPECT_EQ(entries, (std::map<std::string, int>{{"data contract", 42},
                                                   // clang-format off
                                                   {"string", 33},
                                                   {"array", 7},
                                                   {"enumeration", 1},
                                                   // clang-format on
                                                   {"nillable value", 3}}));
    EXPECT_EQ(without, (std::map<std::string, int>{{"int", 67}, {"boolean", 1}, {"decimal", 3}}));
    // Compared as a list, so the four names must also come in the order of the method table.
    EXPECT_EQ(withoutParameters, (Names{"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                                        "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}));
}

// Looks at single parameters where the test by kind looks at totals. The operation belongs to the
// key as well as the parameter: faixaInicial has -1 in CriarFaixaTemperatura but 4 in
// AtualizarFaixaTemperatura, although the name is the same.
TEST(CargoEndpoint, ParameterEntriesFollowTheParameterRule) {
    Registries r;
    const soap::InterfaceEntry& e = Cargas(r);
    // Shared by the two array rows whose items come from this namespace. An array's options give
    // the namespace of its items and the item name: lists of numbers point to the serialization
    // namespace with "int", while protocolos points here with "Protocolos".
    const std::string carga = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
    const contracts_test::ParamCase cases[] = {
        {"InformarSeparacaoMercadoria", "protocolo", "", -1},
        {"InformarSeparacaoMercadoria", "percentualSeparacao", "", -1},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", "", -1},
        {"CriarFaixaTemperatura", "codigoIntegracao", "", 4},
        {"CriarFaixaTemperatura", "faixaInicial", "", -1},
        {"CriarFaixaTemperatura", "faixaFinal", "", -1},
        {"AtualizarFaixaTemperatura", "faixaInicial", "", 4},
        {"AtualizarFaixaTemperatura", "faixaFinal", "", 4},
        {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", 4},
        {"AverbarCarga", "protocoloIntegracaoCarga", "", -1},
        {"AverbarCarga", "codigoBooking", "", -1},
        {"AverbarCarga", "numeroBooking", "", 4},
        {"AverbarCarga", "codigoOrdemServico", "", -1},
        {"AverbarCarga", "numeroOrgemServico", "", 4},
        {"AverbarCarga", "forma", "[Namespace=\"" + kDc + "Dominio.Enumeradores\"]", 0},
        {"AverbarCarga", "novoValorMercadoria", "", -1},
        {"AgruparCargas", "ProtocoloCargas", "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4},
        {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga",
         "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido",
         "[Namespace=\"" + kArrays + "\", ArrayItemName=\"int\"]", 4},
        {"AtualizarPLPeObejtoPostalCorreios", "postagensCorreios",
         "[Namespace=\"" + carga + "\", ArrayItemName=\"PostagemCorreios\"]", 4},
        {"VincularCargas", "protocolos", "[Namespace=\"" + carga + "\", ArrayItemName=\"Protocolos\"]", 4},
        {"GerarEncaixeRetira", "carregamentoIntegracao",
         "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira\"]", 4},
        {"AtualizarValorFrete", "valorFrete", "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Frete\"]", 4},
        {"BuscarDocumentacao", "protocolo", "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.Embarcador.Documentos\"]",
         4},
        {"EncerrarCarga", "ObservacaoEncerramento", "", 4},
        {"AdicionarAgrupamentoDeCargas", "Agrupador",
         "[Namespace=\"" + kDc + "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento\"]", 4},
        {"IniciarViagem", "dataInicioViagem", "", 4},
    };
    contracts_test::ExpectParams(e, cases);
}

// Pairs a result type with the number of operations that return it. The counts add up to the 101
// operations, so an operation that changes its wrapper lowers one row and raises another.
struct WrapperUseCase {
    const char* wrapper;
    int operations;
};

// How many operations answer with each result wrapper.
const WrapperUseCase kWrapperUses[] = {
    // clang-format off
    {"RetornoOfAgrupamentoCargaYCIsJlsP", 1}, {"RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl", 1},
    {"RetornoOfArrayOfCargaCancelamentog6I2ue_Sm", 1}, {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", 2},
    {"RetornoOfArrayOfCargaSituacaoVQbIXuKl", 1}, {"RetornoOfArrayOfCargaVQbIXuKl", 3},
    {"RetornoOfArrayOfDocumentacaooGuvdyq5", 1}, {"RetornoOfArrayOfEDINotfisYCIsJlsP", 1},
    {"RetornoOfArrayOfProtocolosVQbIXuKl", 1}, {"RetornoOfArrayOfRateioFreteProdutoknUzgH84", 1},
    {"RetornoOfArrayOfstringuHEDJ7Dj", 1}, {"RetornoOfboolean", 54}, {"RetornoOfCargaCancelamentoVQbIXuKl", 2},
    {"RetornoOfCargapqvO6z3K", 1}, {"RetornoOfCargaVQbIXuKl", 1}, {"RetornoOfCarregamentoPreCargaYCIsJlsP", 1},
    {"RetornoOfint", 5}, {"RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU", 2},
    {"RetornoOfPaginacaoOfint51p1vPsU", 2}, {"RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU", 1},
    {"RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU", 1}, {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", 2},
    {"RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU", 1},
    {"RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU", 1},
    {"RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU", 1}, {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", 1},
    {"RetornoOfProtocolosVQbIXuKl", 3}, {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", 3},
    {"RetornoOfstring", 5},
    // clang-format on
};

// Counts the result types found in the interface's signatures and compares them with the table as
// a whole. A new wrapper, a missing one and a shifted count all fail the same comparison.
TEST(CargoEndpoint, OperationsAnsweringWithEachWrapper) {
    std::map<std::string, int> uses;
    for (const auto& m : ICargas::InterfaceTypeInfo().Methods) {
        ++uses[std::string(m.ResultTypeName)];
        // Fatal because the next line calls through this pointer to get the type information.
        ASSERT_NE(m.ResultType, nullptr) << m.Name;
        EXPECT_EQ(m.ResultType().Kind, soap::TypeKind::Class) << m.Name;
    }
    std::map<std::string, int> expected;
    // Turning the table into a map makes the order of its rows irrelevant. A wrapper listed twice
    // would keep the later count, so each wrapper needs a single row.
    for (const auto& c : kWrapperUses) expected[c.wrapper] = c.operations;
    EXPECT_EQ(uses, expected);
}

// What one namespace must contribute to the registry, by kind of type. The number of complex types
// is used twice, since the test expects as many element classes as complex types.
struct NamespaceCase {
    std::string clr;  // empty: the serialization-arrays namespace
    int complexTypes, arrays, enumerations;
};

// Sorts each registered type into a count for its namespace, then compares these counts with the
// table and their sums with the totals. The table has to name every namespace the unit uses,
// including those with nothing but enumerations.
TEST(CargoUnit, RegistrationsPerNamespace) {
    const NamespaceCase cases[] = {
        {"Dominio.Enumeradores", 0, 0, 20},
        {"Dominio.ObjetosDeValor", 5, 1, 0},
        {"Dominio.ObjetosDeValor.CTe", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", 30, 17, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", 33, 16, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", 1, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", 2, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", 0, 1, 70},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", 3, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", 4, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", 8, 2, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", 4, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", 2, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", 5, 3, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", 12, 5, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", 6, 1, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Produtos", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Embarcador.Usuarios", 1, 0, 0},
        {"Dominio.ObjetosDeValor.Enumerador", 0, 0, 1},
        {"Dominio.ObjetosDeValor.WebService", 5, 0, 0},
        {"Dominio.ObjetosDeValor.WebService.CTe", 4, 4, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga", 40, 12, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", 5, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.GestaoPatio", 1, 1, 0},
        {"Dominio.ObjetosDeValor.WebService.Pedido", 4, 3, 0},
        {"Dominio.ObjetosDeValor.WebService.Rest", 3, 2, 0},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", 2, 2, 0},
        {"VOZ.WebService", 38, 0, 0},
        {"", 0, 3, 0},
    };
    Registries r;
    struct Counts {
        int complexTypes = 0, arrays = 0, enumerations = 0, elementClasses = 0;
    };
    std::map<std::string, Counts> found;
    std::size_t propNames = 0;
    for (const auto& e : r.rem.Entries()) {
        // Creates a zeroed record the first time a namespace appears, so the map ends up with one
        // record per namespace in use.
        Counts& c = found[e.URI];
        propNames += e.ExternalPropNames.size();
        // The kind is asked first, so enumerations and arrays never reach the question about a
        // parent. Among the classes, one with a parent is an element class and one without is a
        // complex type. This works as long as no data type of the unit derives from another; one
        // that did would be counted on the wrong side.
        if (e.Info->Kind == soap::TypeKind::Enumeration) ++c.enumerations;
        else if (e.Info->Kind == soap::TypeKind::DynArray) ++c.arrays;
        else if (e.Info->Parent) ++c.elementClasses;  // no cargo type derives from another
        else ++c.complexTypes;
    }
    int complexTypes = 0, arrays = 0, enumerations = 0;
    for (const auto& c : cases) {
        const std::string uri = c.clr.empty() ? kArrays : contracts::DataContractNamespace(c.clr);
        // A namespace from the table that nothing was registered in yields a zeroed record here,
        // and the comparisons below then fail with its URI in the message.
        const Counts& f = found[uri];
        EXPECT_EQ(f.complexTypes, c.complexTypes) << uri;
        // Each complex type is registered together with an element class in the same namespace,
        // hence the same expected number for both.
        EXPECT_EQ(f.elementClasses, c.complexTypes) << uri;
        EXPECT_EQ(f.arrays, c.arrays) << uri;
        EXPECT_EQ(f.enumerations, c.enumerations) << uri;
        complexTypes += c.complexTypes, arrays += c.arrays, enumerations += c.enumerations;
    }
    // The loop visits the namespaces of the table and cannot see others. A type registered under
    // an unlisted URI makes the map larger than the table and is caught here.
    EXPECT_EQ(found.size(), std::size(cases)) << "no namespace beyond the table";
    // 468 RegisterXSClass, 180 RegisterXSInfo, 117 RegisterExternalPropName.
    EXPECT_EQ(complexTypes, 234);
    // The sums come from the table, so this checks the table against the stated totals: 89 arrays
    // and 91 enumerations make the 180 entries that are not classes.
    EXPECT_EQ(arrays + enumerations, 89 + 91);
    // The 468 classes are the 234 complex types counted twice, once as themselves and once as
    // their element class.
    EXPECT_EQ(r.rem.Entries().size(), 468u + 180u);
    EXPECT_EQ(propNames, 117u);
}

// Goes over the elements of all classes in the unit and checks one rule for each of them along
// with several totals, so a changed element shows up here even if its type is in none of the
// tables.
TEST(CargoUnit, ElementsOccurrencesAndOwners) {
    std::size_t elements = 0, optional = 0, owners = 0, arrayElements = 0;
    std::set<std::string_view> withRequired;
    for (const auto& t : UnitInfo_WSCargas().Types) {
        // Arrays and enumerations have no elements of their own to count and are passed over.
        if (t.Info().Kind != soap::TypeKind::Class) continue;
        bool owns = false;
        for (const auto& p : t.Info().Props) {
            ++elements;
            if (p.Index & soap::efOptional) ++optional;
            else withRequired.insert(t.OneName);
            // The rule holds in both directions: an optional element must be able to say whether
            // it was set, and a required one must not have such a function, as it is written in
            // any case. The message names type and element because a single test covers them all.
            EXPECT_EQ(p.Specified == nullptr, (p.Index & soap::efOptional) == 0) << t.OneName << "." << p.Name;
            // Stays true once an element that owns something has been seen, so a type with several
            // of them still counts once as an owner.
            owns = owns || p.SetObject || p.AddItem;
            arrayElements += p.Kind == soap::ValueKind::Array;
        }
        owners += owns;
    }
    EXPECT_EQ(elements, 2203u);
    EXPECT_EQ(optional, 2147u);
    // 2203 - 2147 = 56 required elements. All of them belong to the ten booking types named in the
    // next check; the set keeps a type once however many required elements it has.
    EXPECT_EQ(elements - optional, 56u);
    EXPECT_EQ(withRequired, (std::set<std::string_view>{"Booking", "BookingContainer", "BookingContainerDetails",
                                                        "BookingPortage", "BookingPortageCargoDetails",
                                                        "BookingPortageFreight", "BookingPortageRoutingInformation",
                                                        "BookingStatus", "BookingStatusAir", "BookingStatusMaritme"}));
    EXPECT_EQ(owners, 147u) << "types with a destructor of their own";
    // Includes arrays of plain values as well as arrays of objects. The figure equals the number
    // of external property names in the registration test above, where array elements such as
    // ObservacoesFisco get the name of their items.
    EXPECT_EQ(arrayElements, 117u);
}

}  // namespace
