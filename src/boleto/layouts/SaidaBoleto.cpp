// A title's slip on the screen, on paper, in a PDF file and as page images.
#include "boleto/layouts/SaidaBoleto.h"

#include <cmath>
#include <filesystem>

#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/Boleto021.h"
#include "boleto/layouts/Boleto104.h"
#include "boleto/layouts/BoletoSemRegistro.h"
#include "platform/report/PrintService.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TemporaryFolder.h"

namespace boleto {

// Only bank 399 without registration gets its own layout; with registration it falls through to
// the default one, like the banks not named here.
TLayoutBoleto EscolherLayout(const TboTitulo& titulo) {
    const std::string& codigo = titulo.Cedente.ContaBancaria.Banco.Codigo();
    if (codigo == "399" && titulo.CobrancaRegistrada == 0) return TLayoutBoleto::BoletoSemRegistro;
    if (codigo == "104") return TLayoutBoleto::Boleto104;
    if (codigo == "021") return TLayoutBoleto::Boleto021;
    return TLayoutBoleto::Boleto;
}

// Creates a new layout for each call and fills it before handing it over. If the fill raises, the
// half-filled report is released and the exception goes on to the caller.
std::unique_ptr<TRelatorioBoleto> CriarLayoutPreenchido(TboTitulo& titulo) {
    switch (EscolherLayout(titulo)) {
    case TLayoutBoleto::BoletoSemRegistro: {
        auto r = std::make_unique<TBoletoSemRegistro>();
        titulo.PreencherBoletoSemRegistro(*r);
        return r;
    }
    case TLayoutBoleto::Boleto104: {
        auto r = std::make_unique<TBoleto104>();
        titulo.PreencherBoleto104(*r);
        return r;
    }
    case TLayoutBoleto::Boleto021: {
        auto r = std::make_unique<TBoleto021>();
        titulo.PreencherBoleto021(*r);
        return r;
    }
    case TLayoutBoleto::Boleto: break;
    }
    auto r = std::make_unique<TBoleto>();
    titulo.PreencherBoleto(*r);
    return r;
}

namespace {

// Drops control characters and those that file systems reserve: "12/345-6" becomes "12345-6". The
// unsigned comparison matters, because a signed char would make the bytes of accented letters
// negative and drop them as control characters.
std::string ParaNomeDeArquivo(const std::string& texto) {
    std::string s;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) continue;
        s.push_back(c);
    }
    return s;
}

// The page of the compensation part at 96 dpi, one bit per pixel.
QImage PaginaMonocromatica(const report::Document& doc, int pagina) {
    // A plain threshold keeps text and bars solid, without the scattered dots of a diffusing
    // dither.
    return report::PageImage(doc, pagina, 96).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

}  // namespace

// The time adds 14 digits, down to the second. Number "123" and document "45/1" give "Tit123451",
// the digits and ".pdf"; the same title within the same second gives the same name.
std::string GerarNomeArquivoPDF(const TboTitulo& titulo) {
    std::string digitos;
    for (char c : rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()))
        if (c >= '0' && c <= '9') digitos.push_back(c);
    return "Tit" + ParaNomeDeArquivo(titulo.NossoNumero) + ParaNomeDeArquivo(titulo.NumeroDocumento) + digitos + ".pdf";
}

// Takes the first printer whose name contains "PDF" in either case; without one, the report keeps
// its printer.
void SelecionarImpressoraPDF(report::Report& relatorio) {
    for (const std::string& nome : report::Printer().Printers())
        if (rtl::UpperCase(nome).find("PDF") != std::string::npos) {
            relatorio.PrinterName = nome;
            return;
        }
}

void TboTitulo::Visualizar() {
    auto relatorio = CriarLayoutPreenchido(*this);
    report::Printer().Preview(relatorio->Prepare());
}

void TboTitulo::Imprimir() {
    auto relatorio = CriarLayoutPreenchido(*this);
    report::Printer().Print(relatorio->Prepare(), false);
}

std::string TboTitulo::GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                                rtl::TStringList& MensagemInstrucao) {
    // The process's temporary folder: a run that writes slips keeps a folder
    // of its own there, so that no other run's slip takes the same name.
    const std::string arquivo = (std::filesystem::path(rtl::TempPath()) / GerarNomeArquivoPDF(*this)).string();
    auto relatorio = CriarLayoutPreenchido(*this);
    MensagemInstrucao.Clear();
    // Read from the filled memo, so the caller gets the instruction lines as printed; this has to
    // follow the fill.
    MensagemInstrucao.Text(relatorio->Memo("txtInstrucoes").Text);
    if (OrigemGeracao != "A") SelecionarImpressoraPDF(*relatorio);
    // Prepared once, after the printer is chosen, so that file, paper and preview show the same
    // pages.
    const report::Document doc = relatorio->Prepare();
    report::WritePdf(doc, arquivo);
    if (!Operacao.empty() && Operacao[0] == 'I') report::Printer().Print(doc, false);
    if (!Operacao.empty() && Operacao[0] == 'V') report::Printer().Preview(doc);
    return arquivo;
}

// Uses the default layout whatever the bank, without asking EscolherLayout, and returns the first
// page only.
QImage TboTitulo::ImagemBoleto() {
    TBoleto relatorio;
    PreencherBoleto(relatorio);
    return PaginaMonocromatica(relatorio.Prepare(), 1);
}

// The window of the page image that holds the compensation part with five
// rows above it, wherever the optional parts put it (on page 2 with both).
QImage TboTitulo::ImagemFichaCompensacao() {
    TBoleto relatorio;
    PreencherBoleto(relatorio);
    const report::Document doc = relatorio.Prepare();
    // The name is the one the report's constructor gives the summary band. If it is not found,
    // page 1 and row 725 stand in.
    const report::BandPlacement* parte = doc.FindBand("bandDetalhe");
    const QImage pagina = PaginaMonocromatica(doc, parte ? parte->PageNo : 1);
    const int largura = pagina.width(), altura = pagina.height();
    // Millimetres to pixels at the 96 dpi of the page image: 100 mm becomes row 378. With the
    // fallback of 725, the window below starts at row 720 and ends with the page's last row.
    const int topo = parte ? static_cast<int>(std::lround(parte->TopMm * 96 / 25.4)) : 725;
    return pagina.copy(QRect(35, topo - 5, 727, altura - 720))
        .scaled(largura, altura - 719, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

}  // namespace boleto
