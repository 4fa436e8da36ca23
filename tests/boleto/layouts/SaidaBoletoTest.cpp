// A title's slip on screen, on paper, as PDF and as images: the layout
// choice, the printer choice, the file and what a reader of the PDF finds.
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../SlipFixture.h"
#include "LayoutFixture.h"
#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/SaidaBoleto.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TemporaryFolder.h"
#include "support/ParamNames.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"

using namespace boleto;

namespace {

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

}  // namespace

using slips::PreencherParaImpressao;

class SaidaBoleto : public slips::Layout {
protected:
    testsupport::RecordingPrinter impressora;
};

TEST_F(SaidaBoleto, LayoutByBankAndRegistration) {
    struct Caso {
        const char* banco;
        int registrada;
        TLayoutBoleto layout;
    };
    const Caso casos[] = {
        // clang-format off
        {"399", 0, TLayoutBoleto::BoletoSemRegistro}, {"399", 1, TLayoutBoleto::Boleto},
        {"399", 2, TLayoutBoleto::Boleto},           {"104", 1, TLayoutBoleto::Boleto104},
        {"104", 0, TLayoutBoleto::Boleto104},         {"021", 0, TLayoutBoleto::Boleto021},
        {"341", 0, TLayoutBoleto::Boleto},           {"237", 1, TLayoutBoleto::Boleto},
        // clang-format on
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        t.Cedente.ContaBancaria.Banco.SetCodigo(c.banco);
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(EscolherLayout(t), c.layout) << c.banco << " " << c.registrada;
    }
}

// What GerarPDF does besides writing the file: print, preview, and on which
// printer the layout was prepared.
TEST_F(SaidaBoleto, OperationAndOriginOfGerarPDF) {
    struct Caso {
        const char* operacao;
        const char* origem;
        std::vector<std::string> impressoras;
        int impressos, previstos;
        const char* impressora;  // of the printed or previewed document
    };
    const Caso casos[] = {
        {"V", "A", {"Laser", "Escritório PDF"}, 0, 1, ""},
        {"Visualizar", "B", {"Laser", "Escritório PDF"}, 0, 1, "Escritório PDF"},
        {"I", "B", {"Laser", "Escritório PDF"}, 1, 0, "Escritório PDF"},
        {"I", "", {"Laser", "meu pdf", "Outro PDF"}, 1, 0, "meu pdf"},
        {"I", "B", {"Laser"}, 1, 0, ""},
        {"I", "B", {}, 1, 0, ""},
        {"I", "a", {"Laser", "PDF"}, 1, 0, "PDF"},
        {"X", "B", {"PDF"}, 0, 0, nullptr},
        {"", "B", {"PDF"}, 0, 0, nullptr},
        {"v", "A", {"PDF"}, 0, 0, nullptr},
    };
    for (const Caso& c : casos) {
        impressora.printed.clear();
        impressora.previewed.clear();
        impressora.printers = c.impressoras;
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        rtl::TStringList linhas;
        const std::string arquivo = t.GerarPDF(c.operacao, c.origem, linhas);
        EXPECT_TRUE(std::filesystem::exists(arquivo)) << c.operacao;
        EXPECT_EQ(std::filesystem::path(arquivo).parent_path(), pasta);
        std::filesystem::remove(arquivo);
        ASSERT_EQ(static_cast<int>(impressora.printed.size()), c.impressos) << c.operacao << c.origem;
        ASSERT_EQ(static_cast<int>(impressora.previewed.size()), c.previstos) << c.operacao << c.origem;
        if (c.impressora) {
            const report::Document& doc = c.impressos ? impressora.printed[0] : impressora.previewed[0];
            EXPECT_EQ(doc.PrinterName, c.impressora) << c.operacao << c.origem;
            EXPECT_EQ(doc.Title, " Cobrança - NF-4711  Banco Itaú S.A. - Sacado: Açougue São João");
        }
    }
    EXPECT_EQ(impressora.dialogShown, std::vector<bool>(impressora.dialogShown.size(), false));
}

TEST_F(SaidaBoleto, FileNameInTheTemporaryFolder) {
    struct Caso {
        const char* nossoNumero;
        const char* documento;
        const char* nome;
    };
    const Caso casos[] = {
        // clang-format off
        {"00012", "NF-7", "Tit00012NF-714122026193045.pdf"},
        {"00012", "1/2", "Tit00012" "1214122026193045.pdf"},
        {"7", "a\\b:c*d?e\"f<g>h|i\tj", "Tit7abcdefghij14122026193045.pdf"},
        {"../5", "", "Tit..514122026193045.pdf"},
        // clang-format on
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        t.NossoNumero = c.nossoNumero;
        t.NumeroDocumento = c.documento;
        EXPECT_EQ(GerarNomeArquivoPDF(t), c.nome);
    }
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    t.NossoNumero = "00012";
    t.NumeroDocumento = "NF-7";
    rtl::TStringList linhas;
    EXPECT_EQ(t.GerarPDF("", "A", linhas), (pasta / "Tit00012NF-714122026193045.pdf").string());
    // A second slip of the same second replaces the file.
    EXPECT_EQ(t.GerarPDF("", "A", linhas), (pasta / "Tit00012NF-714122026193045.pdf").string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 1);
}

// A run that keeps a temporary folder of its own for the process gets its
// slips' files there: another run's file of the same name is never its own,
// and the folder goes with everything in it when the run ends.
TEST_F(SaidaBoleto, ARunsOwnTemporaryFolderHoldsItsFiles) {
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    rtl::TStringList linhas;
    std::string pastaDaExecucao, arquivo;
    {
        rtl::TemporaryFolder execucao("vorla-slips", rtl::TemporaryFolder::Scope::Process);
        pastaDaExecucao = execucao.Path();
        EXPECT_EQ(std::filesystem::path(pastaDaExecucao).parent_path(), pasta);
        EXPECT_EQ(std::filesystem::status(pastaDaExecucao).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        {
            rtl::TemporaryFolder outra("vorla-slips");
            EXPECT_NE(outra.Path(), pastaDaExecucao);
            EXPECT_EQ(rtl::TempPath(), pastaDaExecucao) << "a folder of its own scope only";
        }
        arquivo = t.GerarPDF("", "A", linhas);
        EXPECT_EQ(std::filesystem::path(arquivo).parent_path(), pastaDaExecucao);
        EXPECT_TRUE(std::filesystem::exists(arquivo));
    }
    EXPECT_FALSE(std::filesystem::exists(pastaDaExecucao));
    EXPECT_EQ(rtl::TempPath(), pasta.string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 0);
}

TEST_F(SaidaBoleto, InstructionLinesAreHandedBack) {
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorDesconto = rtl::Currency(10);
    t.Instrucoes.Add("Não receber após 30 dias.");
    rtl::TStringList linhas;
    linhas.Add("o que havia antes");
    t.GerarPDF("", "A", linhas);
    EXPECT_EQ(linhas.Lines(), (std::vector<std::string>{"Conceder desconto de R$ 10,00", "Não receber após 30 dias."}));
    t.GeraObsevacaoPadraoVariaveis = 0;
    t.Instrucoes.Clear();
    t.GerarPDF("", "A", linhas);
    EXPECT_TRUE(linhas.Empty());
}

TEST_F(SaidaBoleto, ScreenAndPrinterGoThroughThePrintService) {
    TboTitulo t;
    PreencherParaImpressao(t, "237");
    t.Visualizar();
    t.Imprimir();
    ASSERT_EQ(impressora.previewed.size(), 1u);
    ASSERT_EQ(impressora.printed.size(), 1u);
    EXPECT_EQ(impressora.dialogShown, std::vector<bool>{false});
    EXPECT_EQ(impressora.printed[0].PrinterName, "");
    EXPECT_TRUE(Contem(impressora.printed[0].PageText(1), "237-2"));
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

TEST_F(SaidaBoleto, FailuresPassOnAndLeaveNoFile) {
    struct Caso {
        const char* banco;
        const char* nossoNumero;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"341", "0", "Nosso Número em branco ou Inválido (0)!"},
        {"999", "1", "O banco 999 não está disponível"},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, c.banco);
        t.NossoNumero = c.nossoNumero;
        rtl::TStringList linhas;
        try {
            t.GerarPDF("I", "B", linhas);
            ADD_FAILURE() << c.banco;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        EXPECT_THROW(t.Imprimir(), rtl::Exception);
        EXPECT_THROW(t.ImagemBoleto(), rtl::Exception);
    }
    EXPECT_TRUE(impressora.printed.empty());
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

// A reader of the PDF finds the slip's texts, and a scanner reads its bars
// and its PIX QR code.
TEST_F(SaidaBoleto, PdfCarriesTheTextsTheBarsAndTheQrCode) {
    const std::string payload =
        "00020126360014br.gov.bcb.pix0114123456780001955204000053039865407"
        "1234.565802BR5917FRIGORIFICO VORLA"
        "6007UBERABA62070503***63042FE9";
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = payload;
    t.SacadoAvalista.Nome = "Distribuidora Central";
    t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
    const auto barras = t.CodigoBarra();
    ASSERT_TRUE(slips::DigitoGeralConfere(barras->Codigo));
    rtl::TStringList linhas;
    const std::string arquivo = t.GerarPDF("", "A", linhas);

    ASSERT_EQ(testsupport::PdfPageCount(arquivo), 1);
    const std::string texto = testsupport::PdfToText(arquivo);
    for (const std::string& parte :
         {barras->LinhaDigitavel(), std::string("1.234,56"), std::string("AÇOUGUE SÃO JOÃO"),
          std::string("FRIGORÍFICO VORLA LTDA"), std::string("009/12345678-8"), std::string("1234/98765-4"),
          std::string("CPF: 123.456.789-09"), std::string("DISTRIBUIDORA CENTRAL"), std::string("10/03/2025"),
          std::string("Autenticação mecânica - Ficha de Compensação"), std::string("Recibo do Pagador")})
        EXPECT_TRUE(Contem(texto, parte)) << parte << "\n" << texto;

    const std::string lidos = testsupport::ImageSymbols(testsupport::PdfPagePng(arquivo, 1));
    EXPECT_TRUE(Contem(lidos, "I2/5:" + barras->Codigo + "\n")) << lidos;
    EXPECT_TRUE(Contem(lidos, "QR-Code:" + payload + "\n")) << lidos;
}

// Each layout through the title's output: its own texts in the PDF, bars that
// scan to the title's code; the images keep to the default layout. A layout a
// row, so that the renderings run side by side.
struct CasoPdf {
    const char* banco;
    int registrada;
    const char* proprio;
    const char* alheio;
};
void PrintTo(const CasoPdf& c, std::ostream* os) { *os << c.banco << (c.registrada ? "" : " without registration"); }
const CasoPdf kPdfs[] = {
    {"104", 1, "SAC CAIXA: 0800 726 0101", "Recibo Pagador"},
    {"021", 1, "CHAVE ASBACE: ", "SAC CAIXA"},
    {"399", 0, "CNR - COBRANÇA NÃO REGISTRADA", "CHAVE ASBACE"},
    {"399", 1, "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "CNR - COBRANÇA"},
    {"341", 1, "Autenticação mecânica - Ficha de Compensação", "CNR - COBRANÇA"},
};

class PdfDoLayout : public SaidaBoleto, public ::testing::WithParamInterface<CasoPdf> {};

TEST_P(PdfDoLayout, EachLayoutWritesItsPdf) {
    const CasoPdf& c = GetParam();
    TboTitulo t;
    PreencherParaImpressao(t, c.banco);
    t.CobrancaRegistrada = c.registrada;
    const std::string codigo = t.CodigoBarra()->Codigo;
    rtl::TStringList linhas;
    const std::string arquivo = t.GerarPDF("V", "A", linhas);
    const std::string texto = testsupport::PdfToText(arquivo);
    EXPECT_TRUE(Contem(texto, c.proprio)) << texto;
    EXPECT_FALSE(Contem(texto, c.alheio));
    EXPECT_TRUE(Contem(testsupport::ImageSymbols(testsupport::PdfPagePng(arquivo, 1)), "I2/5:" + codigo + "\n"));
    ASSERT_EQ(impressora.previewed.size(), 1u);
    EXPECT_TRUE(Contem(impressora.previewed[0].PageText(1), c.proprio));

    TBoleto padrao;
    t.PreencherBoleto(padrao);
    const QImage esperada =
        report::PageImage(padrao.Prepare(), 1, 96).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    EXPECT_TRUE(t.ImagemBoleto() == esperada);
}

INSTANTIATE_TEST_SUITE_P(SaidaBoleto, PdfDoLayout, ::testing::ValuesIn(kPdfs), testsupport::PrintedName());

// The runs of dark and light pixels across a row through the bars: a row of
// many changes of colour whose pattern stays the same for 30 rows below it
// (lines of text change within that height; bars do not).
std::vector<int> CorridasDasBarras(const QImage& pagina) {
    auto escuro = [&](int x, int y) { return qGray(pagina.pixel(x, y)) < 128; };
    auto trocas = [&](int y) {
        int n = 0;
        for (int x = 1; x < pagina.width(); ++x) n += escuro(x, y) != escuro(x - 1, y);
        return n;
    };
    auto igual = [&](int y0, int y1) {
        for (int x = 0; x < pagina.width(); ++x)
            if (escuro(x, y0) != escuro(x, y1)) return false;
        return true;
    };
    int melhor = -1;
    for (int y = 0; y + 30 < pagina.height() && melhor < 0; ++y)
        if (trocas(y) > 100 && igual(y, y + 15) && igual(y, y + 30)) melhor = y + 15;
    std::vector<int> corridas;
    if (melhor < 0) return corridas;
    int x0 = 0, x1 = pagina.width() - 1;
    while (x0 < x1 && !escuro(x0, melhor)) ++x0;
    while (x1 > x0 && !escuro(x1, melhor)) --x1;
    for (int x = x0, inicio = x0; x <= x1 + 1; ++x) {
        if (x == x1 + 1 || escuro(x, melhor) != escuro(inicio, melhor)) {
            corridas.push_back(x - inicio);
            inicio = x;
        }
    }
    return corridas;
}

// The bars of every layout go into the PDF as drawing, not as a compressed
// picture: no JPEG carries them, a scanner reads them on pages rendered at
// 100 and at 300 dpi, and each bar keeps its module: narrow 1, wide 3, a
// module of a hundredth of an inch (4 pixels at 400 dpi). A layout a row, so
// that the slow renderings run side by side.
struct CasoBarras {
    const char* banco;
    int registrada;
};
void PrintTo(const CasoBarras& c, std::ostream* os) { *os << c.banco << (c.registrada ? "" : " without registration"); }
const CasoBarras kBarras[] = {{"341", 1}, {"104", 1}, {"021", 1}, {"399", 0}};

class BarrasDoLayout : public SaidaBoleto, public ::testing::WithParamInterface<CasoBarras> {};

TEST_P(BarrasDoLayout, BarsAreDrawnSharpAndKeepTheirModule) {
    const CasoBarras& c = GetParam();
    TboTitulo t;
    PreencherParaImpressao(t, c.banco);
    t.CobrancaRegistrada = c.registrada;
    const std::string codigo = t.CodigoBarra()->Codigo;
    rtl::TStringList linhas;
    const std::string arquivo = t.GerarPDF("", "A", linhas);

    const std::string imagens = testsupport::RunCommand("pdfimages -list '" + arquivo + "' 2>&1");
    ASSERT_TRUE(Contem(imagens, "page")) << imagens;
    std::istringstream lista(imagens);
    std::string linha;
    while (std::getline(lista, linha)) {
        std::istringstream campos(linha);
        std::string pagina, num, tipo, largura, altura, cor, comp, bpc, enc;
        campos >> pagina >> num >> tipo >> largura >> altura >> cor >> comp >> bpc >> enc;
        EXPECT_FALSE(largura == "405" && altura == "50" && enc == "jpeg") << "the bars as a JPEG: " << linha;
    }

    for (int dpi : {100, 300}) {
        const auto png = testsupport::PdfPagePng(arquivo, 1, dpi);
        ASSERT_FALSE(png.empty()) << dpi;
        EXPECT_TRUE(Contem(testsupport::ImageSymbols(png), "I2/5:" + codigo + "\n")) << dpi << " dpi";
    }

    const auto fino = testsupport::PdfPagePng(arquivo, 1, 400);
    const QImage pagina(QString::fromStdString(fino.string()));
    ASSERT_FALSE(pagina.isNull());
    const std::vector<int> corridas = CorridasDasBarras(pagina);
    ASSERT_EQ(corridas.size(), 227u) << "every bar and space of a 44-digit code";
    const std::string padrao = t.CodigoBarra()->MontarBarrasI25();
    ASSERT_EQ(padrao.size(), corridas.size());
    for (std::size_t i = 0; i < corridas.size(); ++i)
        EXPECT_EQ(corridas[i], padrao[i] == '1' ? 12 : 4) << "element " << i;
}

INSTANTIATE_TEST_SUITE_P(SaidaBoleto, BarrasDoLayout, ::testing::ValuesIn(kBarras), testsupport::PrintedName());

TEST_F(SaidaBoleto, BothOptionalPartsMakeTwoA4Pages) {
    TboTitulo t;
    PreencherParaImpressao(t, "237");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    rtl::TStringList linhas;
    const std::string arquivo = t.GerarPDF("", "A", linhas);
    ASSERT_EQ(testsupport::PdfPageCount(arquivo), 2);
    const std::string info = testsupport::RunCommand("pdfinfo -f 1 -l 2 '" + arquivo + "'");
    EXPECT_TRUE(Contem(info, "Page    1 size:  595 x 842 pts (A4)")) << info;
    EXPECT_TRUE(Contem(info, "Page    2 size:  595 x 842 pts (A4)")) << info;
    const std::string texto = testsupport::PdfToText(arquivo);
    const auto quebra = texto.find('\f');
    ASSERT_NE(quebra, std::string::npos);
    EXPECT_TRUE(Contem(texto.substr(0, quebra), "Comprovante de Entrega"));
    EXPECT_TRUE(Contem(texto.substr(0, quebra), "Ficha de Registro"));
    EXPECT_TRUE(Contem(texto.substr(quebra), "Ficha de Compensação"));
    EXPECT_FALSE(Contem(texto.substr(0, quebra), "Ficha de Compensação"));
    const std::string lidos = testsupport::ImageSymbols(testsupport::PdfPagePng(arquivo, 2));
    EXPECT_TRUE(Contem(lidos, "I2/5:" + t.CodigoBarra()->Codigo)) << lidos;
}

// The page image and the compensation part cut from it, whatever parts the
// slip prints: the window always starts five rows above the part, so its
// first rule and its bars stand at the same rows of the image.
TEST_F(SaidaBoleto, ImagesOfThePageAndOfTheCompensationPart) {
    struct Caso {
        TImprimeComprovanteEntrega entrega;
        TImprimeFichaRegistro ficha;
        bool barrasNaPagina;
    };
    const Caso casos[] = {{aNao, tNao, true}, {aSim, tNao, true}, {aNao, tSim, true}, {aSim, tSim, false}};
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, "104");  // images use the default layout whatever the bank
        t.ImprimeComprovanteEntrega = c.entrega;
        t.ImprimeFichaRegistro = c.ficha;
        const std::string codigo = t.CodigoBarra()->Codigo;
        const QImage pagina = t.ImagemBoleto();
        EXPECT_EQ(pagina.size(), QSize(794, 1123));
        EXPECT_EQ(pagina.format(), QImage::Format_Mono);
        const auto png = pasta / "imagem.png";
        ASSERT_TRUE(pagina.save(QString::fromStdString(png.string())));
        EXPECT_EQ(Contem(testsupport::ImageSymbols(png), "I2/5:" + codigo), c.barrasNaPagina) << c.entrega << c.ficha;

        const QImage ficha = t.ImagemFichaCompensacao();
        EXPECT_EQ(ficha.size(), QSize(794, 404));
        EXPECT_EQ(ficha.format(), QImage::Format_Mono);
        auto pretos = [&](int y, int x0, int x1) {
            int n = 0;
            for (int x = x0; x < x1; ++x) n += ficha.pixelColor(x, y) == QColor(Qt::black);
            return n;
        };
        auto trocas = [&](int y) {
            int n = 0;
            for (int x = 1; x < ficha.width(); ++x) n += ficha.pixelColor(x, y) != ficha.pixelColor(x - 1, y);
            return n;
        };
        for (int y = 0; y < 5; ++y) EXPECT_EQ(pretos(y, 0, ficha.width()), 0) << y << " " << c.entrega << c.ficha;
        // The rule under the header, 36 rows into the part, runs across the image.
        int regra = 0;
        for (int y = 38; y <= 44; ++y) regra = std::max(regra, pretos(y, 0, ficha.width()));
        EXPECT_GT(regra, 700) << c.entrega << c.ficha;
        // The bars, 316 to 365 rows into the part: many changes of colour across a row.
        EXPECT_GT(trocas(5 + 340), 150) << c.entrega << c.ficha;
        EXPECT_EQ(trocas(5 + 375), 0) << c.entrega << c.ficha;
    }
}
