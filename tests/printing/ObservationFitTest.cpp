// Every document that prints an observation, with a long one and rows for
// two pages: the observation stays inside the body area (it never prints
// over a frame field or a product row, and never past the page), and what is
// printed of it is the text the clerk typed or the order holds, in full or
// up to the characters the clerk was told would be left out.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FixedData.h"
#include "PaginaObservacao.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "support/ParamNames.h"

using printing::TF_CertificadoInspecao;
using testsupport::CertificateFixture;
using testsupport::Observacao;
using testsupport::ObservacaoImpressa;
using testsupport::Sobreposicoes;
using testsupport::SoObservacao;

// Every export that prints the host's certificate form: whether it prints a
// transit guide, and whether it prints the order's observation.
#define VORLA_EXPORTS(X)                                              \
    X(ex_impressao_certificado_sanitario_vastoni, false, Sim)         \
    X(ex_impressao_certificado_sanitario_ostrani, false, Nao)         \
    X(ex_impressao_guia_transito_ostrani, true, Nao)                  \
    X(ex_impressao_certificado_sanitario_ruvenzo, false, MetodoC)     \
    X(ex_impressao_certificado_sanitario_tremosa, false, Sim)         \
    X(ex_impressao_certificado_sanitario_tremosa_corandi, false, Sim) \
    X(ex_impressao_certificado_sanitario_tremosa_maritu, false, Sim)  \
    X(ex_ImpressaoCertificadoSanitarioTremosaUbatem, false, Sim)      \
    X(ex_impressao_guia_transito_tremosa, true, Sim)                  \
    X(ex_impressao_guia_transito_tremosa_corandi, true, Sim)          \
    X(ex_ImpressaoGuiaTransitoTremosaUbatem, true, Sim)               \
    X(ex_impressao_certificado_sanitario_harlisk, false, Sim)         \
    X(ex_impressao_certificado_sanitario_kelto_alimentos, false, Sim) \
    X(ex_ImpressaoGuiaTransitoVastoni, true, Sim)                     \
    X(ex_impressao_guia_transito_harlisk, true, Sim)                  \
    X(ex_impressao_guia_transito_kelto_alimentos, true, Sim)          \
    X(ex_impressao_certificado_sanitario_nerolia, false, Sim)         \
    X(ex_impressao_certificado_sanitario_felmira, false, Sim)         \
    X(ex_impressao_guia_transito_salvena, true, Sim)                  \
    X(ex_impressao_certificado_sanitario_lorvena, false, Nao)         \
    X(ex_impressao_certificado_sanitario_lorvenanorte, false, Nao)    \
    X(ex_impressao_certificado_sanitario_quintara, false, Sim)        \
    X(ex_impressao_guia_transito_lorvena, true, Nao)                  \
    X(ex_impressao_guia_transito_lorvenanorte, true, Nao)             \
    X(ex_impressao_guia_transito_quintara, true, Nao)                 \
    X(ex_ImpressaoGuiaTransitoGualtro, true, MetodoC)                 \
    X(ex_impressao_guia_transito_gualtro_perdanos, true, MetodoC)     \
    X(ex_impressao_guia_transito_ruvenzo, true, MetodoC)              \
    X(ex_impressao_guia_transito_ubatem, true, Sim)                   \
    X(ex_impressao_certificado_sanitario_cambrio, false, Sim)         \
    X(ex_impressao_certificado_sanitario_vandrel, false, Sim)         \
    X(ex_impressao_certificado_sanitario_vandrel_para, false, Sim)    \
    X(ex_impressao_guia_transito_mirefa, true, Sim)                   \
    X(ex_impressao_guia_transito_tessaly, true, Sim)                  \
    X(ex_impressao_guia_transito_vandrel, true, Sim)                  \
    X(ex_impressao_guia_transito_vandrel_para, true, Sim)

#define VORLA_DECLARE(name, guia, pedido) extern "C" void name(TF_CertificadoInspecao** Form);
VORLA_EXPORTS(VORLA_DECLARE)

namespace {

template <void (*Export)(TF_CertificadoInspecao**)>
void ViaExport(TF_CertificadoInspecao*& form) {
    Export(&form);
}

// Whether the document prints the order's certificate observation: always,
// never (only the memo), or in the frame block under "METODO_C".
enum class Pedido { Sim, Nao, MetodoC };

struct Documento {
    const char* exportName;
    CertificateFixture::Layout layout;
    bool guia;
    Pedido pedido;
};

#define VORLA_ROW(name, guia, pedido) {#name, &ViaExport<name>, guia, Pedido::pedido},
const Documento kDocumentos[] = {VORLA_EXPORTS(VORLA_ROW)};

// Answers every question of the print with Yes and keeps what it said.
class Perguntas final : public ui::DialogService {
public:
    Perguntas() { ui::SetDialogService(this); }
    ~Perguntas() override { ui::SetDialogService(nullptr); }
    int MessageDlg(const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons&) override {
        ditas.push_back(text);
        return ui::mrYes;
    }
    std::optional<std::string> SaveFile(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> OpenFile(const ui::FileDialogOptions&) override { return std::nullopt; }
    std::vector<std::string> ditas;
};

// Where the long text is: the memo the clerk types, or the order.
enum class Fonte { Memo, DoPedido };

struct Caso {
    const Documento* documento;
    Fonte fonte;
    bool quebras;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.documento->exportName << (c.fonte == Fonte::Memo ? " memo" : " pedido")
        << (c.quebras ? " com quebras" : " sem quebras");
}

std::vector<Caso> Casos() {
    std::vector<Caso> casos;
    for (const auto& d : kDocumentos)
        for (bool quebras : {false, true}) {
            casos.push_back({&d, Fonte::Memo, quebras});
            if (d.pedido != Pedido::Nao) casos.push_back({&d, Fonte::DoPedido, quebras});
        }
    return casos;
}

class ObservacaoLonga : public ::testing::TestWithParam<Caso> {};

TEST_P(ObservacaoLonga, StaysInTheBodyAndIsPrintedUpToWhatTheClerkWasTold) {
    const Caso& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 30);
    const std::string texto = Observacao(700, c.quebras);
    if (c.fonte == Fonte::DoPedido && c.documento->pedido == Pedido::MetodoC)
        f.server.Exec("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = 'METODO_C'");
    if (c.fonte == Fonte::DoPedido)
        f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + texto +
                      "' WHERE SEQUENCIAL_PEDIDO = 1");
    f.afterPrepare = [&](TF_CertificadoInspecao& form) {
        if (c.fonte == Fonte::Memo) form.Memo1.Text = texto;
        form.edSerie.Text = "1";
        form.edGrau1.Text = "4";
        form.edVias.Text = "3";
        form.AdrockDateTimeEdit3.Time = 7.5 / 24;
        testsupport::SelectOrders(f, {1});
    };
    Perguntas perguntas;
    f.Print(c.documento->layout, {1}, 77, c.documento->guia, c.documento->exportName);
    const lineprinter::Report report = f.Report();

    EXPECT_EQ(Sobreposicoes(report), "");

    // The question names the text that loses characters: the memo the clerk
    // typed, or the order's observation.
    const std::regex pergunta(c.fonte == Fonte::Memo ? "^A observação digitada não cabe .* ([0-9]+) caracteres"
                                                     : "^A observação do pedido 1 não cabe .* ([0-9]+) caracteres");
    int deixados = 0;
    for (const auto& dita : perguntas.ditas) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(dita, m, pergunta)) << dita;
        deixados += std::stoi(m[1]);
    }
    std::string esperado = rtl::Trim(texto);
    esperado = esperado.substr(0, esperado.size() - static_cast<std::size_t>(deixados));
    // Some documents print the observation on every page or for every
    // invoice: each copy is the whole text, or all of it the clerk agreed to.
    const std::string impressa = ObservacaoImpressa(report);
    const std::string guardada = SoObservacao(esperado);
    if (guardada.empty()) {  // the clerk was told that nothing of it fits
        EXPECT_EQ(impressa, "");
        return;
    }
    EXPECT_FALSE(impressa.empty()) << "the observation is not printed";
    EXPECT_EQ(impressa.size() % guardada.size(), 0u)
        << "printed " << impressa.size() << " characters of a text of " << guardada.size() << " (" << deixados
        << " left out as the clerk was told)";
    for (std::size_t at = 0; at < impressa.size(); at += guardada.size())
        EXPECT_EQ(impressa.substr(at, guardada.size()), guardada) << "the copy from character " << at;
}

INSTANTIATE_TEST_SUITE_P(TodosOsDocumentos, ObservacaoLonga, ::testing::ValuesIn(Casos()), testsupport::PrintedName());

}  // namespace
