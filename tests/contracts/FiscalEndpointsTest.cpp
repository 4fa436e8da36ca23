// The NF-e, CT-e and MDF-e endpoints against the numbers and cases that the
// service's description gives: interface details, operations in order,
// parameter entries by each endpoint's rule and the result wrappers.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "contracts/Namespaces.h"
#include "tests/contracts/ElementCases.h"
#include "tests/contracts/FiscalRegistries.h"

namespace {

using namespace contracts::fiscal;
using contracts_test::FiscalRegistries;
using Names = std::vector<std::string_view>;

// Must stay above kVoz, which is built from it: variables of one file are initialized in the order
// they are written.
const std::string kDc(contracts::kDataContractPrefix);
const std::string kVoz = kDc + "VOZ.WebService";
const std::string kArrays(contracts::kSerializationArraysNamespace);
const std::string kMessage(contracts::kWcfMessageNamespace);

// What one interface must look like. The type info is held as a function, called when a test runs,
// so the table itself does not touch the descriptions during static initialization.
struct Endpoint {
    const soap::TypeInfo& (*info)();
    const char* name;
    const char* guid;
    Names operations;
};

// Four tests walk this table. The position of an operation counts, since the names are compared
// index by index, and the interface name is also the key into the expectation maps of later tests,
// so a new endpoint here needs a row in each of those maps.
const Endpoint kEndpoints[] = {
    {&INFe::InterfaceTypeInfo,
     "INFe",
     "{962A44B6-80C1-3A54-84D7-09A893F36BCC}",
     {"BuscarNotasFiscaisVinculadas",
      "EnviarStreamImagemCanhoto",
      "EnviarImagemCanhotoLeituraOCR",
      "EnviarImagemCanhoto",
      "BuscarCargasAguardandoNotasFiscais",
      "ConfirmarRecebimentoCargaAguardandoNotasFiscais",
      "EnviarArquivoXMLNFe",
      "IntegrarNotasFiscais",
      "IntegrarNotasFiscaisComAverbacaoeValePedagio",
      "IntegrarNotaFiscal",
      "InformarCancelamentoNotaFiscal",
      "IntegrarNotaFiscalPorPedido",
      "SolicitarNotasFiscais",
      "BuscarCanhotosAvulsos",
      "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
      "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
      "ExcluirNotaFiscalPorChave",
      "ExcluirNotaFiscal",
      "RemoverNotaFiscal",
      "InformarNotasFiscaisPorNumeroControle",
      "InformarDadosContabeisNotaFiscal",
      "IntegrarDadosNotasFiscais",
      "EnviarStreamImagemOcorrencia",
      "EnviarDigitalizacaoCanhoto",
      "EnviarImagemOcorrencia",
      "BuscarCanhotosNotasFiscaisDigitalizados",
      "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
      "BuscarCanhoto",
      "BuscarCanhotoPorChaveNFe",
      "SolicitarCancelamentoDoPedido",
      "EnvioNFeColeta",
      "BuscarNotasPorNumeroCarga",
      "EnviarXMLNotaFiscal",
      "VincularNotaFiscal"}},
    {&ICTe::InterfaceTypeInfo,
     "ICTe",
     "{34419398-8DEB-8BCA-3692-08ABF2F5E622}",
     {"BuscarAverbacaoCTes",
      "BuscarCTes",
      "BuscarCTesTk",
      "BuscarCTesPorCarga",
      "BuscarCTesPorOcorrencia",
      "BuscarCTesPorBoleto",
      "BuscarCTesPorPeriodo",
      "BuscarCTesPorPeriodoTk",
      "BuscarCTesComplementaresAguardandoIntegracao",
      "ConfirmarIntegracaoCTeComplementar",
      "GerarCCe",
      "EnviarCCe",
      "ConfirmarRecebimentoCancelamentoCTeComplementar",
      "BuscarCTePorProtocolo",
      "InformarPrevisaoPagamentoCTe",
      "ConfirmarPagamentoCTe",
      "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
      "BuscarTitulosPorPeriodo",
      "BuscarCTeCanceladoPorProtocolo",
      "ConfirmarConsultaCTeCancelado",
      "BuscarOutrosDocsPorPeriodo",
      "BuscarFaturaCTes",
      "QuitarTituloCTe",
      "BuscarFaturasCTePorProtocolo",
      "BuscarNotaFiscal",
      "BuscarCTesFaturadosPendenteDeIntegracao",
      "ConfirmarIntegracaoCTeFaturado",
      "VerificarSituacaoCTe",
      "EnviarArquivoXMLCTe",
      "AnularCTe",
      "IntegrarDadosCTesAnteriores",
      "IntegrarCTesAnteriores",
      "ReemitirCTesRejeitados",
      "RetornarIntegracaoPagamento",
      "BuscarCTePorChave",
      "EnviarCTeAnterior",
      "EnviarDadosAverbacao",
      "BuscarDadosAverbacao",
      "SalvarDadosDoMercante",
      "IntegrarDadosCTeAnteriores",
      "RealizarAnulacaoGerencial",
      "EnviarCTe"}},
    {&IMDFe::InterfaceTypeInfo,
     "IMDFe",
     "{5C66A51F-2581-396D-29FE-2EF0CA825275}",
     {"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFePorProtocolo",
      "SolicitarEncerramentoMDFePorChaveCTe", "EnviarArquivoXMLMDFe", "ConsultaStatusMDFePorChaveCTe",
      "SolicitarEmissaoMDFe", "BuscarMDFesPorMDFeManual", "EnviarMDFeAquaviario", "AtualizarSituacaoMDFeAquaviario"}},
};

// Turns a missing registration into an exception, which gtest reports as a failure of the running
// test, so callers can use the reference without a null check. The entry belongs to the registries
// passed in and must not be used after they are gone.
const soap::InterfaceEntry& Entry(const FiscalRegistries& r, const soap::TypeInfo& intf) {
    const soap::InterfaceEntry* e = r.inv.Find(intf);
    if (!e) throw std::runtime_error(std::string(intf.Name) + " is not registered");
    return *e;
}

using contracts_test::HasEntry;
using contracts_test::ParamCase;

TEST(FiscalEndpoints, InterfacesWithTheirNamespaceActionAndStyle) {
    FiscalRegistries r;
    // Right after the cargo endpoint, in this order.
    Names interfaces;
    for (const auto& e : r.inv.Interfaces()) interfaces.push_back(e.Name);
    const auto cargas = std::find(interfaces.begin(), interfaces.end(), "ICargas");
    // If ICargas is absent, find returns end and the distance is 0, so the test stops here. This
    // must come before the next line, which steps four places on from the iterator.
    ASSERT_GE(std::distance(cargas, interfaces.end()), 4);
    EXPECT_EQ(Names(cargas, cargas + 4), (Names{"ICargas", "INFe", "ICTe", "IMDFe"}));
    for (const auto& c : kEndpoints) {
        const soap::InterfaceEntry& e = Entry(r, c.info());
        EXPECT_EQ(e.Name, c.name);
        EXPECT_EQ(e.Guid, c.guid);
        // Compares addresses: the lookup by GUID has to reach the very entry that the lookup by
        // type info found, not just an equal one.
        EXPECT_EQ(r.inv.FindByGuid(c.guid), &e) << c.name;
        EXPECT_EQ(e.Namespace, "http://tempuri.org/") << c.name;
        EXPECT_EQ(e.WSDLEncoding, "utf-8") << c.name;
        EXPECT_EQ(e.Documentation, "") << c.name;
        EXPECT_EQ(e.ExternalName, "") << c.name;
        // The registered action keeps the literal placeholder %operationName%. The check after the
        // loop shows it filled in for one operation.
        EXPECT_EQ(e.SOAPAction, "http://tempuri.org/" + std::string(c.name) + "/%operationName%");
        // Equality, not a bit test, so any further option set beside ioDocument fails.
        EXPECT_EQ(e.Options, static_cast<unsigned>(soap::ioDocument)) << c.name;
    }
    EXPECT_EQ(r.inv.GetActionURIOfOperation(IMDFe::InterfaceTypeInfo(), "BuscarMDFesPorPeriodo"),
              "http://tempuri.org/IMDFe/BuscarMDFesPorPeriodo");
}

TEST(FiscalEndpoints, OperationsInOrderEachNamingItsResult) {
    FiscalRegistries r;
    for (const auto& c : kEndpoints) {
        const soap::InterfaceEntry& e = Entry(r, c.info());
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(e.Methods.size(), c.operations.size()) << c.name;
        for (std::size_t i = 0; i < e.Methods.size(); ++i) {
            const soap::MethodEntry& m = e.Methods[i];
            EXPECT_EQ(m.Name, c.operations[i]) << c.name << " operation " << i + 1;
            EXPECT_EQ(m.ExternalName, "");
            // The option text names the result element, built from the operation's own name:
            // BuscarMDFes must carry [ReturnName="BuscarMDFesResult"].
            EXPECT_EQ(m.Options, "[ReturnName=\"" + m.Name + "Result\"]");
            EXPECT_EQ(m.Flags, 5) << m.Name;
            // Guards the call to back(), which is undefined on an empty vector.
            ASSERT_FALSE(m.Params.empty()) << m.Name;
            const soap::ParamEntry& result = m.Params.back();  // the result comes last
            EXPECT_EQ(result.Name, m.Name + "Result");
            EXPECT_EQ(result.Options, "[Namespace=\"" + kVoz + "\"]") << m.Name;
            EXPECT_EQ(result.Flags, 4) << m.Name;
        }
    }
}

// Expected counts for one interface, keyed by the labels KindOf returns plus "result". The map
// entries counts parameters for which HasEntry is true and without counts the rest; total is the
// sum of entries alone. For INFe that is 34 + 20 + 1 + 14 + 9 + 4 = 82, and the 28 parameters in
// without are left out.
struct KindCase {
    const soap::TypeInfo& (*info)();
    int total;  // parameter entries, results included
    std::map<std::string, int> entries, without;
};

// Groups a parameter for counting. Kinds without a case of their own fall back to the type name,
// which is how int, decimal and dateTime get separate labels.
std::string KindOf(const soap::ParamInfo& p) {
    switch (p.Kind) {
    case soap::ValueKind::Object: return "data contract";
    case soap::ValueKind::Array: return "array";
    case soap::ValueKind::String: return "string";
    case soap::ValueKind::Enumeration: return "enumeration";
    case soap::ValueKind::Bytes: return "stream";
    default: return std::string(p.TypeName);
    }
}

TEST(FiscalEndpoints, ParameterEntriesByKind) {
    // Kind alone does not decide whether a parameter has an entry: INFe's one dateTime has one and
    // IMDFe's does not. That is why every interface has its own pair of maps.
    const KindCase cases[] = {
        {&INFe::InterfaceTypeInfo,
         82,
         {{"result", 34}, {"string", 20}, {"dateTime", 1}, {"data contract", 14}, {"array", 9}, {"stream", 4}},
         {{"int", 27}, {"decimal", 1}}},
        {&ICTe::InterfaceTypeInfo,
         110,
         {{"result", 42}, {"string", 37}, {"data contract", 15}, {"array", 3}, {"enumeration", 12}, {"stream", 1}},
         {{"int", 44}, {"decimal", 3}}},
        {&IMDFe::InterfaceTypeInfo,
         28,
         {{"result", 11}, {"string", 8}, {"data contract", 2}, {"enumeration", 6}, {"stream", 1}},
         {{"int", 12}, {"dateTime", 1}}},
    };
    FiscalRegistries r;
    for (const auto& c : cases) {
        const soap::InterfaceEntry& e = Entry(r, c.info());
        const auto& methods = c.info().Methods;
        // The description and the registry are walked with the same index from here on, so their
        // lengths must agree first.
        ASSERT_EQ(methods.size(), e.Methods.size());
        std::map<std::string, int> entries, without;
        int total = 0;
        for (std::size_t i = 0; i < methods.size(); ++i) {
            const soap::MethodEntry& m = e.Methods[i];
            // The registry holds one parameter more than the described signature, the result,
            // which sits at the end. The described parameters therefore share their indexes with
            // the registered ones.
            ASSERT_EQ(m.Params.size(), methods[i].Params.size() + 1) << m.Name;
            for (std::size_t k = 0; k < methods[i].Params.size(); ++k) {
                // Also proves that both lists are aligned, since the count below takes the kind
                // from the description and the entry from the registry.
                EXPECT_EQ(m.Params[k].Name, methods[i].Params[k].Name);
                EXPECT_EQ(m.Params[k].ExternalName, "") << m.Name;
                // The conditional picks one of the two maps by reference, and indexing creates a
                // missing label at 0 before it is incremented. A label that never occurs stays out
                // of the map, so the expected maps must leave it out too rather than list it with
                // 0.
                ++(HasEntry(m.Params[k]) ? entries : without)[KindOf(methods[i].Params[k])];
            }
            // The result has no counterpart in the described parameters, so it is counted under a
            // label of its own.
            ++(HasEntry(m.Params.back()) ? entries : without)["result"];
        }
        // Only entries is summed, so parameters without an entry do not add to the total.
        for (const auto& [kind, n] : entries) total += n;
        EXPECT_EQ(total, c.total) << e.Name;
        EXPECT_EQ(entries, c.entries) << e.Name;
        EXPECT_EQ(without, c.without) << e.Name;
    }
}

// Builds the exact option text of a parameter that has only a namespace. The result is compared as
// a whole string, so spacing and quotes matter.
std::string Ns(const std::string& uri) { return "[Namespace=\"" + uri + "\"]"; }
// The form for arrays, which also names the item element: Ns(uri, "string") ends in ,
// ArrayItemName="string"].
std::string Ns(const std::string& uri, const char* item) {
    return "[Namespace=\"" + uri + "\", ArrayItemName=\"" + item + "\"]";
}

// Holds chosen parameters of each interface against their option text and flags. The rows come in
// three shapes: flags 4 with or without a namespace, flags 0 with a namespace, and -1 for no
// entry. A row with flags 0 still describes an entry, because HasEntry accepts a non-empty option
// text by itself.
TEST(FiscalEndpoints, ParameterEntriesFollowEachEndpointsRule) {
    const std::string carga = kDc + "Dominio.ObjetosDeValor.WebService.Carga";
    const std::string nfe = kDc + "Dominio.ObjetosDeValor.Embarcador.NFe";
    const std::string wsCte = kDc + "Dominio.ObjetosDeValor.WebService.CTe";
    const std::string cte = kDc + "Dominio.ObjetosDeValor.Embarcador.CTe";
    // The namespace of the tipoDocumentoRetorno rows. The statusMDFe row further down spells out a
    // different one, so the two are not interchangeable.
    const std::string enums = kDc + "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    // NF-e: ten parameters, six entries
    const ParamCase nfeCases[] = {
        {"EnviarImagemCanhoto", "latitude", "", 4},
        {"EnviarImagemCanhoto", "longitude", "", 4},
        {"EnviarImagemCanhoto", "usuario", "", -1},
        {"EnviarImagemCanhoto", "canhoto", "", -1},
        {"EnviarImagemCanhoto", "tokenImagem", "", 4},
        {"EnviarImagemCanhoto", "dataEntregaNotaCliente", "", 4},
        {"EnviarImagemCanhoto", "chaveNFe", "", 4},
        {"EnviarImagemCanhoto", "numeroNota", "", -1},
        {"EnviarImagemCanhoto", "serieNota", "", -1},
        {"EnviarImagemCanhoto", "cnpjCpfEmissor", "", 4},
        {"EnvioNFeColeta", "numeroOS", "", 4},
        {"EnvioNFeColeta", "numeroContainer", "", 4},
        {"EnvioNFeColeta", "taraContainer", "", -1},
        {"EnvioNFeColeta", "listaLacres", Ns(kArrays, "string"), 4},
        {"EnvioNFeColeta", "listaChaves", Ns(kArrays, "string"), 4},
        {"BuscarNotasPorNumeroCarga", "numerosCarga", Ns(kArrays, "string"), 4},
        {"VincularNotaFiscal", "protocolo", Ns(carga), 4},
        {"VincularNotaFiscal", "listaNotasFiscaisChaves", Ns(nfe, "NotaFiscalChave"), 4},
        {"EnviarStreamImagemCanhoto", "imagem", Ns(kMessage), 0},
        {"EnviarStreamImagemOcorrencia", "imagem", Ns(kMessage), 0},
        {"EnviarArquivoXMLNFe", "arquivo", Ns(kMessage), 0},
        {"EnviarXMLNotaFiscal", "arquivo", Ns(kMessage), 0},
        {"IntegrarNotasFiscais", "TokensXMLNotasFiscais", Ns(nfe, "TokenNF"), 4},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao",
         Ns(kDc + "Dominio.ObjetosDeValor.Embarcador.Carga"), 4},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", Ns(kDc + "Dominio.ObjetosDeValor.MDFe"), 4},
        {"IntegrarNotaFiscal", "tokenXML", Ns(nfe), 4},
        {"IntegrarNotaFiscalPorPedido", "Pedido", Ns(carga), 4},
        {"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal", Ns(nfe), 4},
        {"RemoverNotaFiscal", "notaFiscal", Ns(carga), 4},
        {"EnviarDigitalizacaoCanhoto", "canhotoIntegracao", Ns(nfe), 4},
        {"InformarNotasFiscaisPorNumeroControle", "notasFiscais", Ns(nfe, "NotaFiscal"), 4},
        {"InformarNotasFiscaisPorNumeroControle", "NumeroControle", "", 4},
        {"SolicitarCancelamentoDoPedido", "protocoloIntegracaoPedido", "", -1},
        {"SolicitarCancelamentoDoPedido", "motivoDoCancelamento", "", 4},
    };
    // CT-e: one case or more per row of its rule
    const ParamCase cteCases[] = {
        {"BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8", "", 4},
        {"BuscarCTeCanceladoPorProtocolo", "statusCTe", "", 4},
        {"AnularCTe", "observacaoCTeSustituicao", "", 4},
        {"AnularCTe", "valorCTeSustituicao", "", -1},
        {"AnularCTe", "protocoloCTe", "", -1},
        {"BuscarCTesTk", "protocolo", Ns(carga), 4},
        {"BuscarFaturaCTes", "protocolo", Ns(carga), 4},
        {"IntegrarCTesAnteriores", "protocolo", Ns(carga), 4},
        {"GerarCCe", "camposCCe", Ns(wsCte), 4},
        {"EnviarCCe", "cce", Ns(wsCte), 4},
        {"SalvarDadosDoMercante", "dadosDoMercante", Ns(wsCte), 4},
        {"IntegrarDadosCTeAnteriores", "dadosCtes", Ns(wsCte), 4},
        {"RealizarAnulacaoGerencial", "requestAnulacao", Ns(wsCte), 4},
        {"EnviarCTeAnterior", "cte", Ns(cte), 4},
        {"EnviarCTe", "cte", Ns(cte), 4},
        {"EnviarDadosAverbacao", "dadosAverbacao", Ns(cte), 4},
        {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
         Ns(kDc + "Dominio.ObjetosDeValor.Embarcador.Escrituracao"), 4},
        {"VerificarSituacaoCTe", "chavesCTe", Ns(kArrays, "string"), 4},
        {"IntegrarDadosCTesAnteriores", "Ctes", Ns(cte, "CTe"), 4},
        {"IntegrarCTesAnteriores", "TokensXMLCtes", Ns(cte, "TokenCte"), 4},
        {"BuscarAverbacaoCTes", "tipoDocumentoRetorno", Ns(enums), 0},
        {"BuscarCTesPorBoleto", "tipoDocumentoRetorno", Ns(enums), 0},
        {"BuscarCTePorProtocolo", "tipoDocumentoRetorno", Ns(enums), 0},
        {"EnviarArquivoXMLCTe", "arquivo", Ns(kMessage), 0},
        {"QuitarTituloCTe", "codigoTitulo", "", -1},
        {"QuitarTituloCTe", "valorAcrescimo", "", -1},
        {"QuitarTituloCTe", "valorDesconto", "", -1},
    };
    // The rows of AtualizarSituacaoMDFeAquaviario show all three shapes within one operation:
    // chaveMDFe has flags alone, statusMDFe has a namespace with flags 0, and dataEvento has no
    // entry.
    const ParamCase mdfeCases[] = {
        {"BuscarMDFesPorPeriodo", "dataInicial", "", 4},
        {"BuscarMDFesPorMDFeManual", "protocoloIntegracaoMDFeManual", "", -1},
        {"BuscarMDFesPorMDFeManual", "tipoDocumentoRetorno", Ns(enums), 0},
        {"EnviarArquivoXMLMDFe", "arquivo", Ns(kMessage), 0},
        {"SolicitarEmissaoMDFe", "mdfeManual", Ns(kDc + "Dominio.ObjetosDeValor.WebService.MDFe"), 4},
        {"EnviarMDFeAquaviario", "mdfeAquaviario", Ns(kDc + "Dominio.ObjetosDeValor.WebService.MDFe"), 4},
        {"AtualizarSituacaoMDFeAquaviario", "chaveMDFe", "", 4},
        {"AtualizarSituacaoMDFeAquaviario", "statusMDFe", Ns(kDc + "Dominio.Enumeradores"), 0},
        {"AtualizarSituacaoMDFeAquaviario", "protocolo", "", 4},
        {"AtualizarSituacaoMDFeAquaviario", "dataEvento", "", -1},
        {"AtualizarSituacaoMDFeAquaviario", "mensagemRetornoSefaz", "", 4},
    };
    // One set of registries serves all three calls. A fatal failure inside ExpectParams returns
    // from that call only, so the other two interfaces are still checked.
    FiscalRegistries r;
    contracts_test::ExpectParams(Entry(r, INFe::InterfaceTypeInfo()), nfeCases);
    contracts_test::ExpectParams(Entry(r, ICTe::InterfaceTypeInfo()), cteCases);
    contracts_test::ExpectParams(Entry(r, IMDFe::InterfaceTypeInfo()), mdfeCases);
    int entries = 0;
    // Counts over the whole parameter list, which catches an entry too many that the single rows
    // could not show. Each true from HasEntry adds 1: six of the rows above with flags 4, plus the
    // result, make 7.
    for (const auto& p : Entry(r, INFe::InterfaceTypeInfo()).FindMethod("EnviarImagemCanhoto")->Params)
        entries += HasEntry(p);
    EXPECT_EQ(entries, 6 + 1) << "six parameter entries besides the result's";
}

// Finds the operations whose parameters are all of kind Int, checks that none of those parameters
// has an entry while the result does, and compares the names found with a fixed list.
TEST(FiscalEndpoints, OperationsOfIntParametersOnlyRegisterTheirResult) {
    // The lists follow the order in which the description declares the operations, because they
    // are compared as vectors. IMDFe needs its empty list as well, since at() below throws for a
    // missing key.
    const std::map<std::string, Names> expected = {
        {"INFe",
         {"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais", "BuscarCanhotosAvulsos",
          "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
          "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
          "BuscarCanhotosNotasFiscaisDigitalizados", "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
          "BuscarCanhoto"}},
        {"ICTe",
         {"ConfirmarIntegracaoCTeComplementar", "ConfirmarRecebimentoCancelamentoCTeComplementar",
          "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "ConfirmarConsultaCTeCancelado",
          "BuscarFaturasCTePorProtocolo", "BuscarCTesFaturadosPendenteDeIntegracao", "ConfirmarIntegracaoCTeFaturado",
          "ReemitirCTesRejeitados"}},
        {"IMDFe", {}},
    };
    FiscalRegistries r;
    for (const auto& c : kEndpoints) {
        Names allInt;
        for (const auto& sig : c.info().Methods) {
            // Starts as false for an operation without parameters, which would otherwise pass as
            // all int although it has none to check.
            bool onlyInt = !sig.Params.empty();
            for (const auto& p : sig.Params) onlyInt = onlyInt && p.Kind == soap::ValueKind::Int;
            if (!onlyInt) continue;
            allInt.push_back(sig.Name);
            const soap::MethodEntry* m = Entry(r, c.info()).FindMethod(sig.Name);
            ASSERT_NE(m, nullptr);
            // Stops before the last parameter, the result, which is expected to have an entry.
            // Writing k + 1 < size() also avoids the wraparound that size() - 1 would give on an
            // empty list.
            for (std::size_t k = 0; k + 1 < m->Params.size(); ++k) EXPECT_FALSE(HasEntry(m->Params[k])) << sig.Name;
            EXPECT_TRUE(HasEntry(m->Params.back())) << sig.Name;
        }
        // Fails both ways: when an operation gains a parameter of another kind and drops out, and
        // when a new operation of int parameters appears.
        EXPECT_EQ(allInt, expected.at(c.name)) << c.name;
    }
}

// Name, option text and flags of each entry of an operation, the result's last.
std::vector<std::tuple<std::string, std::string, int>> EntriesOf(const soap::MethodEntry& m) {
    // Copies the values, so callers may drop or compare rows without touching the registry.
    // Parameters without an entry are kept too, as a row with empty text and flags 0.
    std::vector<std::tuple<std::string, std::string, int>> out;
    for (const auto& p : m.Params) out.emplace_back(p.Name, p.Options, p.Flags);
    return out;
}

// Guards against mix-ups between operations that are easy to confuse. IntegrarDadosCTesAnteriores
// and IntegrarDadosCTeAnteriores differ by a single letter but take different parameters, so a
// lookup or registration that hits the wrong one would show here.
TEST(FiscalEndpoints, OperationsWithCloseNamesKeepTheirOwnParameters) {
    FiscalRegistries r;
    const soap::InterfaceEntry& cte = Entry(r, ICTe::InterfaceTypeInfo());
    const soap::MethodEntry* plural = cte.FindMethod("IntegrarDadosCTesAnteriores");
    const soap::MethodEntry* singular = cte.FindMethod("IntegrarDadosCTeAnteriores");
    ASSERT_TRUE(plural && singular);
    // Two names must lead to two entries; the name checks that follow then show that each lookup
    // returned the one asked for.
    ASSERT_NE(plural, singular);
    EXPECT_EQ(plural->Name, "IntegrarDadosCTesAnteriores");
    EXPECT_EQ(singular->Name, "IntegrarDadosCTeAnteriores");
    const std::string cteNs = kDc + "Dominio.ObjetosDeValor.Embarcador.CTe";
    using Row = std::tuple<std::string, std::string, int>;
    // Compares the complete list, so an extra, missing or reordered parameter fails as well as a
    // wrong text.
    EXPECT_EQ(EntriesOf(*plural),
              (std::vector<Row>{{"protocolo", Ns(kDc + "Dominio.ObjetosDeValor.WebService.Carga"), 4},
                                {"Ctes", Ns(cteNs, "CTe"), 4},
                                {"IntegrarDadosCTesAnterioresResult", Ns(kVoz), 4}}));
    EXPECT_EQ(EntriesOf(*singular),
              (std::vector<Row>{{"dadosCtes", Ns(kDc + "Dominio.ObjetosDeValor.WebService.CTe"), 4},
                                {"IntegrarDadosCTeAnterioresResult", Ns(kVoz), 4}}));
    EXPECT_EQ(r.inv.GetActionURIOfOperation(ICTe::InterfaceTypeInfo(), "IntegrarDadosCTesAnteriores"),
              "http://tempuri.org/ICTe/IntegrarDadosCTesAnteriores");
    EXPECT_EQ(r.inv.GetActionURIOfOperation(ICTe::InterfaceTypeInfo(), "IntegrarDadosCTeAnteriores"),
              "http://tempuri.org/ICTe/IntegrarDadosCTeAnteriores");

    // Same parameters, another name, action and result element.
    const soap::InterfaceEntry& mdfe = Entry(r, IMDFe::InterfaceTypeInfo());
    auto mdfes = EntriesOf(*mdfe.FindMethod("BuscarMDFes"));
    auto porCarga = EntriesOf(*mdfe.FindMethod("BuscarMDFesPorCarga"));
    // The results are checked first and then removed, because their names contain the operation's
    // name and would make the lists differ. What remains must be equal.
    EXPECT_EQ(std::get<0>(mdfes.back()), "BuscarMDFesResult");
    EXPECT_EQ(std::get<0>(porCarga.back()), "BuscarMDFesPorCargaResult");
    mdfes.pop_back();
    porCarga.pop_back();
    EXPECT_EQ(mdfes, porCarga);
    // Keeps the equality above from passing on two lists that are both empty or equally cut short.
    EXPECT_EQ(mdfes.size(), 4u);
    // Indexes 0 and 1 are BuscarMDFes and BuscarMDFesPorCarga, as ordered in kEndpoints. The type
    // info functions are compared, not called, so both operations must refer to the same one.
    EXPECT_EQ(IMDFe::InterfaceTypeInfo().Methods[0].ResultType, IMDFe::InterfaceTypeInfo().Methods[1].ResultType);

    // Each operation keeps its own parameter order.
    auto names = [&](const char* op) {
        Names out;
        for (const auto& m : ICTe::InterfaceTypeInfo().Methods)
            if (m.Name == op)
                for (const auto& p : m.Params) out.push_back(p.Name);
        return out;
    };
    // The two operations place inicio and limite differently: first here, but fourth and fifth in
    // BuscarCTesPorPeriodo. Sharing one order between them would break one of the two.
    EXPECT_EQ(names("BuscarTitulosPorPeriodo"), (Names{"inicio", "limite", "dataInicial", "dataFinal"}));
    EXPECT_EQ(names("BuscarCTesPorPeriodo"), (Names{"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio",
                                                    "limite", "codigoTipoOperacao", "situacao"}));
}

// A result type by name, with the number of operations of one interface that return it.
struct WrapperUseCase {
    const char* wrapper;
    int operations;
};

// Counts how often each result type is used per interface. The counts of an interface add up to
// its operations: for IMDFe 4 + 1 + 3 + 1 + 1 + 1 = 11, the length of its list in kEndpoints. An
// added operation therefore needs a change in both places.
TEST(FiscalEndpoints, OperationsAnsweringWithEachWrapper) {
    const std::map<std::string, std::vector<WrapperUseCase>> cases = {
        {"INFe",
         // clang-format off
         {{"RetornoOfboolean", 20}, {"RetornoOfstring", 4}, {"RetornoOfint", 1},
          {"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", 2}, {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", 1},
          {"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", 1}, {"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", 1},
          {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", 2}, {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", 1},
          {"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", 1}}},
        // clang-format on
        {"ICTe",
         // clang-format off
         {{"RetornoOfboolean", 20}, {"RetornoOfstring", 1}, {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", 8},
          {"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", 1},
          {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", 1}, {"RetornoOfCTepIzbOyUQ", 2},
          {"RetornoOfPaginacaoOfint51p1vPsU", 2}, {"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", 1},
          {"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", 1}, {"RetornoOfFaturasCTepIzbOyUQ", 1},
          {"RetornoOfDocumentosCTepIzbOyUQ", 1}, {"RetornoOfArrayOfSituacaoCTepIzbOyUQ", 1},
          {"RetornoOfCTe_S2VakUsz", 1}, {"RetornoOfArrayOfDadosAverbacao_S2VakUsz", 1}}},
        // clang-format on
        {"IMDFe",
         {{"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", 4},
          {"RetornoOfMDFeUBGeyIFJ", 1},
          {"RetornoOfboolean", 3},
          {"RetornoOfstring", 1},
          {"RetornoOfStatusMDFeCgwIm_SdB", 1},
          {"RetornoOfProtocoloMDFeManualUBGeyIFJ", 1}}},
    };
    for (const auto& c : kEndpoints) {
        std::map<std::string, int> uses, expected;
        for (const auto& m : c.info().Methods) {
            ++uses[std::string(m.ResultTypeName)];
            // ResultType is a function pointer and is called on the next line, so a null has to
            // end the test here.
            ASSERT_NE(m.ResultType, nullptr) << m.Name;
            EXPECT_EQ(m.ResultType().Kind, soap::TypeKind::Class) << m.Name;
        }
        // Turned into a map so that the order of the rows does not matter. A wrapper must be
        // listed once per interface, as a second row would overwrite the first count.
        for (const auto& w : cases.at(c.name)) expected[w.wrapper] = w.operations;
        // Whole maps are compared, so a wrapper in use but not listed fails just like a wrong
        // count.
        EXPECT_EQ(uses, expected) << c.name;
    }
}

// Checks that two wrappers with similar names stay separate types, from the operations that return
// them, through the type of their Objeto element, to their registration by name.
TEST(FiscalEndpoints, TwoCTeWrappersCarryTwoDifferentCTeTypes) {
    // Returns a reference into the interface's description, so there is no null to give back for
    // an unknown operation; it throws with the operation's name instead.
    auto resultOf = [](const char* op) -> const soap::IntfMethodInfo& {
        for (const auto& m : ICTe::InterfaceTypeInfo().Methods)
            if (m.Name == op) return m;
        throw std::runtime_error(op);
    };
    // Searches only the wrapper's own Props and not those of a parent, so Objeto has to be
    // declared on the wrapper itself.
    auto objeto = [](const soap::TypeInfo& wrapper) -> const soap::PropInfo& {
        for (const auto& p : wrapper.Props)
            if (p.Name == "Objeto") return p;
        throw std::runtime_error("no Objeto");
    };
    const soap::TypeInfo& service = RetornoOfCTepIzbOyUQ::ClassTypeInfo();
    const soap::TypeInfo& shipper = RetornoOfCTe_S2VakUsz::ClassTypeInfo();
    // Type infos are compared by address here and below, so a different type with the same
    // contents would not pass.
    EXPECT_EQ(&resultOf("BuscarCTePorProtocolo").ResultType(), &service);
    EXPECT_EQ(&resultOf("BuscarCTeCanceladoPorProtocolo").ResultType(), &service);
    EXPECT_EQ(&resultOf("BuscarCTePorChave").ResultType(), &shipper);
    // The two element classes belong to different contracts, so swapping the wrappers would read
    // the answer as the wrong CTe type.
    EXPECT_EQ(&objeto(service).Type(), &contracts::cargo::WebService_CTe_CTe::ClassTypeInfo());
    EXPECT_EQ(&objeto(shipper).Type(), &contracts::cargo::Embarcador_CTe_CTe::ClassTypeInfo());
    FiscalRegistries r;
    // Both wrappers are registered under the same namespace, which leaves the full name, ending
    // included, as the only thing that tells them apart.
    EXPECT_EQ(r.rem.Find(kVoz, "RetornoOfCTepIzbOyUQ"), &service);
    EXPECT_EQ(r.rem.Find(kVoz, "RetornoOfCTe_S2VakUsz"), &shipper);
}

}  // namespace
