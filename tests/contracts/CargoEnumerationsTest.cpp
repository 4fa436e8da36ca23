/*
 * Checks the enumerations that the cargo unit registers at run time against fixed expectations.
 * The tests walk the type table returned by UnitInfo_WSCargas(), and two of them keep just the
 * entries whose kind is Enumeration. One compares these by position with a hand-written table, one
 * tallies them by namespace, one converts chosen members between ordinal and text in both
 * directions, and one scans member texts for bytes outside ASCII. The tests share only constant
 * data, so they can run in any order, but adding, removing or moving an enumeration means updating
 * the expectations here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "contracts/Namespaces.h"
#include "contracts/cargo/WSCargas.h"

namespace {

using contracts::cargo::UnitInfo_WSCargas;

// One expected enumeration: its name, how many members it has, and the texts of its first and last
// member. The members in between are not compared, so swapping two inner members passes this check
// unless another test pins one of them.
struct EnumCase {
    const char* name;
    std::size_t count;
    const char* first;
    const char* last;
};

// Every enumeration of the cargo unit, in table order.
const EnumCase kEnumerations[] = {
    {"Dominio.Enumeradores.UnidadeMedida", 7, "M3", "M3_ST"},
    {"FormaAverbacaoCTE", 2, "Definitiva", "Provisoria"},
    {"OpcaoSimNao", 3, "Nao", "Todos"},
    {"StatusAverbacaoCTe", 8, "Pendente", "Todos"},
    {"StatusMDFe", 13, "Todos", "EventoInclusaoMotoristaEnviado"},
    {"TipoAmbiente", 3, "Nenhum", "Homologacao"},
    {"TipoAverbacaoCTe", 2, "Autorizacao", "Cancelamento"},
    {"TipoCTE", 5, "Todos", "Substituto"},
    {"TipoDocumentoAnulacao", 3, "NFe", "CTouNF"},
    {"TipoDocumentoAverbacao", 2, "Conhecimento", "OrdemServico"},
    {"TipoDocumentoCTe", 3, "NFe", "Outros"},
    {"TipoImpressao", 2, "Retrato", "Paisagem"},
    {"TipoPagamento", 3, "Pago", "Outros"},
    {"TipoPessoa", 2, "Fisica", "Juridica"},
    {"TipoPropostaFeeder", 4, "Mercosul", "Outros"},
    {"TipoProprietarioVeiculo", 3, "TACAgregado", "Outros"},
    {"TipoRateioProdutos", 3, "Nenhum", "Valor"},
    {"TipoSeguro", 6, "Remetente", "Tomador_Servico"},
    {"TipoServico", 8, "Normal", "ExcessoDeBagagem"},
    {"TipoTomador", 7, "NaoInformado", "Outros"},
    {"AcondicionamentoCarga", 6, "NaoDefinido", "Outros"},
    {"ClassificacaoNFe", 9, "Todos", "VM"},
    {"DiaSemana", 7, "Domingo", "Sabado"},
    {"DirecaoViagemMultimodal", 5, "Todos", "Oeste"},
    {"Escolaridade", 7, "SemInstrucaoFormal", "Doutorado"},
    {"EstadoCivil", 6, "Outros", "Viuvo"},
    {"FerroviaResponsavel", 2, "FerroviaOrigem", "FerroviaDestino"},
    {"FretePrepaid", 3, "Collect", "PrepaidAbroad"},
    {"IndicadorIE", 3, "ContribuinteICMS", "NaoContribuinte"},
    {"IndicativoColetaEntrega", 3, "NaoInformado", "Entrega"},
    {"InformacaoManuseio", 16, "Im01", "Im99"},
    {"ModalidadePagamentoFrete", 4, "Pago", "NaoDefinido"},
    {"ModalPropostaMultimodal", 5, "Nenhum", "PortoPorto"},
    {"ModeloNotaFiscal", 2, "NFModelo01Avulsa", "Produtor"},
    {"ModoCompraValePedagioTarget", 4, "CartaoTarget", "PedagioTagMoveMais"},
    {"PagamentoMaritimo", 4, "NaoDefinido", "PrepaidAbroad"},
    {"ParametroRateioFormula", 12, "todos", "Volume"},
    {"RegimeTributario", 4, "NaoInformado", "LucroPresumido"},
    {"RetornoSolicitacaoCancelamento", 4, "Cancelada", "AguardandoAprovacao"},
    {"SituacaoAlteracaoPedido", 4, "AguardandoAprovacao", "Reprovada"},
    {"SituacaoCancelamentoCarga", 14, "AgConfirmacao", "SolicitacaoReprovada"},
    {"SituacaoCanhoto", 9, "Todas", "Cancelado"},
    {"SituacaoCarga", 17, "NaLogistica", "PermiteCTeManual"},
    {"SituacaoCTeSefaz", 18, "Autorizada", "AnuladoGerencialmente"},
    {"SituacaoDigitalizacaoCanhoto", 6, "Todas", "Cancelada"},
    {"SituacaoFilial", 9, "SemSitaucao", "DesativadoCriadoComErro"},
    {"SituacaoNFeSefaz", 3, "Autorizada", "Denegada"},
    {"SituacaoRetornoFreteRota", 6, "Todos", "MaisQueUmaTabelaParaRota"},
    {"SituacaoTrackingDocumentacao", 3, "Todos", "TodosRegistros"},
    {"StatusEXP", 8, "NaoDefinido", "PVGerado"},
    {"StatusPedidoEmbarcador", 8, "Todos", "Encerrado"},
    {"TipoArea", 3, "Raio", "Ponto"},
    {"TipoCalculoCargaFracionada", 3, "Nenhum", "MetroCubito"},
    {"TipoCancelamentoCarga", 2, "Cancelamento", "Anulacao"},
    {"TipoCanhoto", 5, "Todos", "CTe"},
    {"TipoCarroceria", 8, "NaoAplicavel", "Todos"},
    {"TipoCobrancaMultimodal", 6, "Nenhum", "CTEAquaviario"},
    {"TipoComercial", 9, "NaoComercial", "SupervisorDanone"},
    {"TipoComponenteFrete", 13, "TODOS", "INCONSISTENTE"},
    {"TipoContaBanco", 4, "Nenhum", "Salario"},
    {"TipoEmbarcacao", 56, "Nenhum", "Psv"},
    {"TipoEmissaoCTeDocumentos", 6, "NaoInformado", "EmitePorNotaFiscalAgrupadaEntrePedidos"},
    {"TipoFavorecidoCIOT", 2, "Transportador", "Motorista"},
    {"TipoFilial", 3, "Filial", "Agencia"},
    {"TipoIMO", 3, "Todos", "TodosDocumentos"},
    {"TipoInclusaoPedagioBaseCalculoICMS", 3, "UsarPadrao", "NuncaIncluir"},
    {"TipoIntegracao", 117, "NaoInformada", "Deca"},
    {"TipoModal", 7, "Todos", "Multimodal"},
    {"TipoModeloVeicularCarga", 5, "SemModeloVeicular", "Tracao"},
    {"TipoMotorista", 3, "Todos", "Terceiro"},
    {"TipoOperacaoNotaFiscal", 2, "Entrada", "Saida"},
    {"TipoOutroDocumento", 3, "Declaracao", "Outros"},
    {"TipoPagamentoCIOT", 4, "SemPgto", "Transferencia"},
    {"TipoParentesco", 18, "Nenhum", "Esposo"},
    {"TipoPedido", 3, "Entrega", "Reentrega"},
    {"TipoProbe", 3, "NaoDefinido", "Termografo"},
    {"TipoPropostaMultimodal", 9, "Nenhum", "FaturamentoContabilidade"},
    {"TipoPropriedadeContainer", 3, "Nenhum", "Soc"},
    {"TipoPropriedadeVeiculo", 2, "Proprio", "Terceiros"},
    {"TipoRodado", 7, "NaoAplicavel", "Outros"},
    {"TipoServicoCarga", 9, "Normal", "NaoInformado"},
    {"TipoServicoMultimodal", 7, "Nenhum", "Redespacho"},
    {"TipoTipoSubareaCliente", 6, "Portaria", "Descarregamento"},
    {"TipoTrackingDocumentacao", 3, "Todos", "Feeder"},
    {"TipoTrafego", 4, "Proprio", "Rodoviario"},
    {"TipoUltimoPontoRoteirizacao", 4, "Todos", "PontoMaisDistante"},
    {"TipoVeiculo", 2, "Tracao", "Reboque"},
    {"UnidadeDeMedidaCTeAereo", 5, "Quilograma", "Unidades"},
    {"UsoMaterial", 4, "Revenda", "Imobilizado"},
    {"Vazio", 3, "Todos", "Volta"},
    {"OrgaoEmissorRG", 17, "Nenhum", "SEJUSP"},
};

// Filters the type table down to enumerations, then compares entry i with row i of kEnumerations.
// The match is by position, so a new enumeration needs its row at the same place; a row put
// elsewhere makes every entry between the two places fail.
TEST(CargoEnumerations, EveryEnumerationWithItsMembers) {
    // Holds pointers to the table's own entries, which is why the loop below binds by reference:
    // the address of a loop copy would dangle after each pass.
    std::vector<const contracts::UnitTypeEntry*> enums;
    for (const auto& t : UnitInfo_WSCargas().Types)
        if (t.Info().Kind == soap::TypeKind::Enumeration) enums.push_back(&t);
    // Has to stop the test on a mismatch, because the loop below uses one index for both sequences
    // and would read past the shorter one.
    ASSERT_EQ(enums.size(), std::size(kEnumerations));
    for (std::size_t i = 0; i < enums.size(); ++i) {
        const auto& c = kEnumerations[i];
        const soap::TypeInfo& info = enums[i]->Info();
        // The expected name can carry a qualifier, as in the first row,
        // Dominio.Enumeradores.UnidadeMedida, while the second is plain FormaAverbacaoCTE.
        EXPECT_EQ(enums[i]->OneName, c.name);
        // Asserted before front() and back() are called, since both are undefined on an empty
        // list. Every expected count is at least 2, so passing here proves there are members to
        // read.
        ASSERT_EQ(info.Members.size(), c.count) << c.name;
        EXPECT_EQ(info.Members.front(), c.first) << c.name;
        EXPECT_EQ(info.Members.back(), c.last) << c.name;
    }
}

// Counts enumerations per namespace. A namespace seen for the first time starts at zero in the
// map, so the increment needs no prior insert.
TEST(CargoEnumerations, NamespacesOfTheEnumerations) {
    std::map<std::string, int> perNamespace;
    for (const auto& t : UnitInfo_WSCargas().Types)
        if (t.Info().Kind == soap::TypeKind::Enumeration) ++perNamespace[t.Namespace];
    // The three counts add up to 91, the number of rows in kEnumerations, so a new enumeration
    // changes both places. Comparing whole maps also catches an unexpected namespace, not just a
    // wrong count.
    const std::map<std::string, int> expected = {
        {"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores", 20},
        {"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores", 70},
        {"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Enumerador", 1},
    };
    EXPECT_EQ(perNamespace, expected);
}

// Round trip between ordinal and text: each case must give its text from its ordinal and its
// ordinal from that text.
TEST(CargoEnumerations, MemberTextsByteForByte) {
    using namespace contracts::cargo;
    struct Case {
        const soap::TypeInfo& info;
        int ordinal;
        const char* text;
    };
    // The accented literals are split after \xA7 because a hex escape takes in every hex digit
    // that follows, and the next letter, a, is one. The bytes C3 A7 are the UTF-8 form of a c with
    // cedilla.
    const Case cases[] = {
        // clang-format off
        {TypeInfo_TipoContaBanco(), 2, "Poupan\xC3\xA7" "a"},
        {TypeInfo_TipoEmbarcacao(), 50, "Lan\xC3\xA7" "amentoDeLinhas"},
        {TypeInfo_TipoIntegracao(), 116, "Deca"},
        {TypeInfo_TipoIntegracao(), 0, "NaoInformada"},
        {TypeInfo_TipoComponenteFrete(), 0, "TODOS"},
        {TypeInfo_ParametroRateioFormula(), 0, "todos"},
        {TypeInfo_TipoPagamento(), 1, "A_Pagar"},
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soap::EnumName(c.info, c.ordinal), c.text) << c.info.Name;
        EXPECT_EQ(soap::EnumValue(c.info, c.text), c.ordinal) << c.info.Name;
    }
    // Ties the C++ enumerators to the ordinals used in the cases. Deca is 116 because
    // TipoIntegracao has 117 members counted from 0.
    EXPECT_EQ(static_cast<int>(TipoContaBanco::Poupanca), 2);
    EXPECT_EQ(static_cast<int>(TipoIntegracao::Deca), 116);
    EXPECT_EQ(soap::EnumValue(TypeInfo_TipoComponenteFrete(), "Todos"), -1) << "member texts keep their case";
}

// Covers the members of every type in the table, without the filter on kind. Reading each byte as
// unsigned char matters: where char is signed, bytes from 0x80 up are negative and the comparison
// would miss them.
TEST(CargoEnumerations, OnlyTwoMembersLeaveAscii) {
    // A set, because a text is added once for each of its high bytes: a single accented letter of
    // two bytes adds its text twice.
    std::set<std::string> accented;
    for (const auto& t : UnitInfo_WSCargas().Types)
        for (auto m : t.Info().Members)
            for (unsigned char ch : m)
                if (ch >= 0x80) accented.emplace(m);
    EXPECT_EQ(accented, (std::set<std::string>{"Poupan\xC3\xA7"
                                               "a",
                                               "Lan\xC3\xA7"
                                               "amentoDeLinhas"}));
}

}  // namespace
