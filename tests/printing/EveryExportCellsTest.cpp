// Every print export on the demo orders, with every text the documents print
// as long as it can be stored and an observation and a memo that need two
// pages: on no page do two prints share a cell, and no print runs past the
// page's width. Each document is printed under both company configurations
// (the full frame blocks, and the reduced ones of a company that prints its
// certificate data without freight on the invoice), with "METODO_C" and
// without, once from the report's own values and once with every field of
// the form typed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CertificateFixture.h"
#include "PaginaObservacao.h"
#include "host/CertificateForm.h"
#include "host/PageSizes.h"
#include "host/StandaloneForm.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/DateTime.h"
#include "printing/CertificadoInspecao.h"
#include "printing/ExportsImpressao.h"
#include "support/PageCells.h"
#include "support/ParamNames.h"
#include "support/ServerFixture.h"

using printing::TF_CertificadoInspecao;
using printing::TF_CertificadoInspecaoAvulsa;

// clang-format off
#define VORLA_EXPORTS(X)                                                        \
    X(ex_impressao_certificado_sanitario_vastoni, {{1, 2}, {3}})                \
    X(ex_impressao_certificado_sanitario_ostrani, {{4}})                        \
    X(ex_impressao_certificado_sanitario_ruvenzo, {{4}})                        \
    X(ex_impressao_certificado_sanitario_harlisk, {{4}})                        \
    X(ex_impressao_certificado_sanitario_kelto_alimentos, {{4}})                \
    X(ex_ImpressaoGuiaTransitoVastoni, {{4}})                                   \
    X(ex_impressao_guia_transito_ostrani, {{4}})                                \
    X(ex_impressao_guia_transito_harlisk, {{4}})                                \
    X(ex_impressao_guia_transito_kelto_alimentos, {{1, 3, 4}})                  \
    X(ex_ImpressaoGuiaTransitoGualtro, {{7}, {1, 7}})                           \
    X(ex_impressao_guia_transito_gualtro_perdanos, {{6}})                       \
    X(ex_impressao_guia_transito_ruvenzo, {{4}})                                \
    X(ex_impressao_guia_transito_ubatem, {{1}})                                 \
    X(ex_impressao_certificado_sanitario_tremosa, {{6}})                        \
    X(ex_impressao_certificado_sanitario_tremosa_corandi, {{6}})                \
    X(ex_impressao_certificado_sanitario_tremosa_maritu, {{6}})                 \
    X(ex_ImpressaoCertificadoSanitarioTremosaUbatem, {{6}})                     \
    X(ex_impressao_certificado_sanitario_nerolia, {{8}})                        \
    X(ex_impressao_certificado_sanitario_felmira, {{11}})                       \
    X(ex_impressao_guia_transito_tremosa, {{7}})                                \
    X(ex_impressao_guia_transito_tremosa_corandi, {{6}})                        \
    X(ex_ImpressaoGuiaTransitoTremosaUbatem, {{6}})                             \
    X(ex_impressao_guia_transito_salvena, {{12}})                               \
    X(ex_impressao_certificado_sanitario_lorvena, {{40, 41}, {45}})             \
    X(ex_impressao_certificado_sanitario_lorvenanorte, {{40, 41}})              \
    X(ex_impressao_certificado_sanitario_quintara, {{40, 41}})                  \
    X(ex_impressao_certificado_sanitario_cambrio, {{40}})                       \
    X(ex_impressao_certificado_sanitario_vandrel, {{40}})                       \
    X(ex_impressao_certificado_sanitario_vandrel_para, {{40}})                  \
    X(ex_impressao_guia_transito_lorvena, {{40, 41}})                           \
    X(ex_impressao_guia_transito_lorvenanorte, {{40}})                          \
    X(ex_impressao_guia_transito_quintara, {{40, 41}})                          \
    X(ex_impressao_guia_transito_mirefa, {{40}})                                \
    X(ex_impressao_guia_transito_tessaly, {{40}})                               \
    X(ex_impressao_guia_transito_vandrel, {{40}})                               \
    X(ex_impressao_guia_transito_vandrel_para, {{40}})
// clang-format on

#define VORLA_DECLARE(name, ...) extern "C" void name(TF_CertificadoInspecao** Form);
VORLA_EXPORTS(VORLA_DECLARE)
extern "C" void ex_impressao_certificado_sanitario_avulso_quintara(TF_CertificadoInspecaoAvulsa** Form);
extern "C" void ex_impressao_guia_transito_avulso_quintara(TF_CertificadoInspecaoAvulsa** Form);

namespace {

// A print export and the demo orders that show its document; the stand-alone
// exports print typed items instead.
struct Documento {
    const char* exportName;
    printing::PrintExport doFormulario = nullptr;
    printing::StandaloneExport avulso = nullptr;
    std::vector<std::vector<long long>> pedidos;
};

#define VORLA_ROW(name, ...) Documento{#name, &name, nullptr, __VA_ARGS__},
const Documento kDocumentos[] = {
    VORLA_EXPORTS(VORLA_ROW) Documento{"ex_impressao_certificado_sanitario_avulso_quintara",
                                       nullptr,
                                       &ex_impressao_certificado_sanitario_avulso_quintara,
                                       {{}}},
    Documento{"ex_impressao_guia_transito_avulso_quintara", nullptr, &ex_impressao_guia_transito_avulso_quintara, {{}}},
};

struct Impressao {
    const Documento* documento;
    std::vector<long long> pedidos;
};

void PrintTo(const Impressao& i, std::ostream* os) {
    *os << i.documento->exportName;
    for (long long pedido : i.pedidos) *os << '_' << pedido;
}

std::vector<Impressao> Impressoes() {
    std::vector<Impressao> impressoes;
    for (const Documento& d : kDocumentos)
        for (const auto& pedidos : d.pedidos) impressoes.push_back({&d, pedidos});
    return impressoes;
}

// The company configurations the frame blocks depend on.
struct Configuracao {
    const char* nome;
    int imprimeDadosCertificado;  // with SOMA_FRETE_NOTA 0: the reduced frame blocks
    bool metodoC;
};

void PrintTo(const Configuracao& c, std::ostream* os) { *os << c.nome; }

const Configuracao kConfiguracoes[] = {
    {"quadro completo", 0, false},
    {"quadro completo METODO_C", 0, true},
    {"quadro reduzido", 1, false},
    {"quadro reduzido METODO_C", 1, true},
};

// Nothing typed on the form but the long memo, or every field typed.
struct Opcoes {
    const char* nome;
    bool digitado;
};

void PrintTo(const Opcoes& o, std::ostream* os) { *os << o.nome; }

const Opcoes kOpcoes[] = {{"valores do relatorio", false}, {"tudo digitado", true}};

// The stored texts have no length limit: a text longer than the widest page
// is longer than any box of any form. Each repeats its own name, so that a
// print that runs into another says whose text it is.
constexpr int kTamanho = 160;

std::string Longo(const std::string& nome) {
    std::string texto;
    while (static_cast<int>(texto.size()) < kTamanho) texto += nome + "-";
    return texto.substr(0, kTamanho);
}

// Text columns of the printed rows, as long as they can be; a column left
// empty stays so, as its document then takes another path.
const char* const kColunasDeTexto[][2] = {
    {"VORLA_FIS.EMPRESA", "NOME_FANTASIA"},
    {"VORLA_FIS.EMPRESA", "CIDADE"},
    {"VORLA_FIS.EMPRESA", "UF"},
    {"VORLA_FIS.EMPRESA", "NOME_EMPRESA"},
    {"VORLA_FIS.EMPRESA", "ENDERECO"},
    {"VORLA_FIS.EMPRESA", "NUMERO"},
    {"VORLA_FIS.EMPRESA", "ESTABELECIMENTO_ORIGEM"},
    {"VORLA_FIN.CLIENTE", "RAZAO_SOCIAL"},
    {"VORLA_FIN.CLIENTE", "CIDADE"},
    {"VORLA_FIN.CLIENTE", "UF"},
    {"VORLA_FIN.CLIENTE", "ENDERECO"},
    {"VORLA_FIN.CLIENTE", "NUMERO"},
    {"VORLA_VEN.ROMANEIO", "PLACA_VEICULO"},
    {"VORLA_VEN.ROMANEIO", "PLACA_REBOQUE"},
    {"VORLA_VEN.ROMANEIO", "NUMERO_LACRE"},
    {"VORLA_VEN.PRODUTO", "DESCRICAO_FATURAMENTO"},
    {"VORLA_VEN.PRODUTO", "DESCRICAO_CERTIFICADO"},
    {"VORLA_VEN.PRODUTO", "ESPECIE_VOLUME"},
    {"VORLA_VEN.COMPOSICAO_CERTIFICADO", "DESCRICAO"},
    {"VORLA_VEN.EMBALAGEM", "DESCRICAO"},
    {"VORLA_MAT.NOTA_SAIDA", "MARCA"},
    {"VORLA_FRO.EQUIPAMENTO", "DESCRICAO"},
};

// Answers every question of the print with Yes: what does not fit is left
// out on the clerk's word, and the rest must still keep to its cells.
class SimParaTudo final : public ui::DialogService {
public:
    SimParaTudo() { ui::SetDialogService(this); }
    ~SimParaTudo() override { ui::SetDialogService(nullptr); }
    int MessageDlg(const std::string& text, ui::MsgDlgType type, const ui::MsgDlgButtons&) override {
        if (type == ui::mtError) erros.push_back(text);
        return ui::mrYes;
    }
    std::optional<std::string> SaveFile(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> OpenFile(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::vector<std::string> erros;
};

void DigitaTudo(TF_CertificadoInspecao& f) {
    for (printing::TEdit* edit :
         {&f.edit_notas, &f.edit_consignatario, &f.edit_destino, &f.edit_remetente, &f.edit_embarcador, &f.edSerie,
          &f.edGrau1, &f.edGrau2, &f.edObsGeral, &f.EdtSIF, &f.edtPontoEmbarque, &f.edtMarca,
          &f.edtEstabelecimentoOrigem, &f.edtRemetente, &f.edtEmbarcador})
        edit->Text = Longo(edit->Name);
    f.edVias.Text = "3";
    f.CheckBox1.Checked = true;
    f.CheckBox2.Checked = true;
    f.edit_data_emissao.Date = rtl::EncodeDate(2026, 12, 18);
    f.AdrockDateTimeEdit3.Time = 7.5 / 24;
    f.ModeloGuia = 1;
}

void DigitaTudo(TF_CertificadoInspecaoAvulsa& f) {
    for (printing::TEdit* edit : {&f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5, &f.Edit6, &f.Edit7, &f.Edit8, &f.Edit9,
                                  &f.Edit10, &f.Edit11, &f.Edit12, &f.Edit13, &f.Edit14, &f.Edit15})
        edit->Text = Longo(edit->Name);
}

class EveryExport : public ::testing::TestWithParam<std::tuple<Impressao, Configuracao, Opcoes>> {
protected:
    EveryExport() {
        database.Attach(server.Handle());
        rtl::SetClock([] { return rtl::EncodeDateTime(2026, 12, 18, 10, 30, 0); });
    }
    ~EveryExport() override { rtl::ResetClock(); }

    testsupport::ServerDatabase server;  // the demo data
    db::Database database{"Data_Base"};
};

TEST_P(EveryExport, NoTwoPrintsShareACellAndNonePassesThePageWidth) {
    const auto& [impressao, configuracao, opcoes] = GetParam();
    for (const auto& [tabela, coluna] : kColunasDeTexto)
        server.Exec(std::string("UPDATE ") + tabela + " SET " + coluna + " = '" + Longo(coluna) + "' WHERE " + coluna +
                    " IS NOT NULL");
    // "BRESCALO" names the company whose documents name company 3 as sender.
    server.Exec("UPDATE VORLA_FIS.EMPRESA SET RAZAO_SOCIAL = '" + Longo("RAZAO_SOCIAL") +
                "' WHERE RAZAO_SOCIAL <> 'BRESCALO'");
    server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + testsupport::Observacao(3000) + "'");
    server.Exec("UPDATE VORLA_FIS.EMPRESA SET SOMA_FRETE_NOTA = 0, IMPRIME_DADOS_CERTIFICADO = " +
                std::to_string(configuracao.imprimeDadosCertificado));
    server.Exec(std::string("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = '") +
                (configuracao.metodoC ? "METODO_C" : "METODO_A") + "'");
    const std::string memo = testsupport::Observacao(3000, true);
    SimParaTudo perguntas;

    const std::string exportName = impressao.documento->exportName;
    lineprinter::Report report;
    if (impressao.documento->avulso) {
        auto form = std::make_unique<TF_CertificadoInspecaoAvulsa>();
        std::vector<host::ItemAvulso> itens;
        for (int i = 1; i <= 30; ++i) itens.push_back({Longo("DESCRICAO"), 100.5 * i, 1.0 * i, Longo("NATUREZA")});
        host::PrepareStandaloneForm(*form, itens);
        if (opcoes.digitado) DigitaTudo(*form);
        form->Memo1.Text = memo;
        host::SizePage(exportName, form->RDprint1, nullptr);
        TF_CertificadoInspecaoAvulsa* variable = form.get();
        testsupport::WithReportOpen(form->RDprint1, [&] { impressao.documento->avulso(&variable); });
        report = form->RDprint1.report();
    } else {
        auto form = std::make_unique<TF_CertificadoInspecao>();
        const bool guia = exportName.find("guia") != std::string::npos || exportName.find("Guia") != std::string::npos;
        host::PrepareCertificateForm(*form, impressao.pedidos, 801, guia, exportName);
        if (opcoes.digitado) DigitaTudo(*form);
        form->Memo1.Text = memo;
        host::SizePage(exportName, form->RDprint1, &form->RDprint2);
        TF_CertificadoInspecao* variable = form.get();
        testsupport::WithReportOpen(form->RDprint1, [&] {
            testsupport::WithReportOpen(form->RDprint2, [&] { impressao.documento->doFormulario(&variable); });
        });
        report = form->RDprint1.report();
        bool impresso = false;
        for (const auto& page : report.pages) impresso = impresso || !page.prints.empty();
        if (!impresso) report = form->RDprint2.report();
    }
    EXPECT_TRUE(perguntas.erros.empty()) << perguntas.erros.front();
    ASSERT_FALSE(report.pages.front().prints.empty()) << "nothing was printed";
    EXPECT_EQ(testsupport::SharedCells(report), "");
}

INSTANTIATE_TEST_SUITE_P(DemoOrders, EveryExport,
                         ::testing::Combine(::testing::ValuesIn(Impressoes()), ::testing::ValuesIn(kConfiguracoes),
                                            ::testing::ValuesIn(kOpcoes)),
                         testsupport::PrintedName());

}  // namespace
