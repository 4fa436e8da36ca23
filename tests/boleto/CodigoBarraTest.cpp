// Barcode composition, typeable line, bar pattern and image of a slip.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "SlipFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/CobCodBar.h"
#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "platform/rtl/Exceptions.h"

using namespace boleto;

namespace {

std::string CampoFixo;  // what the stand-in bank class answers

// Static functions have no object to keep a value in, so a test sets CampoFixo before it asks for
// a barcode, and the value lasts until the next assignment.
struct BancoDeTeste {
    static std::string GetNomeBanco() { return "Banco de teste"; }
    static std::string GetCampoLivreCodigoBarra(const TboTitulo&) { return CampoFixo; }
};

// Replaces the class of a code for one test and puts the original back.
class TrocaBanco {
public:
    // The original is kept by value, so restoring it does not depend on what the pointer refers to
    // once another class is registered under the same name.
    explicit TrocaBanco(const std::string& nome) : nome_(nome) {
        if (const TboBancoClasse* c = GetClass(nome)) original_ = *c;
        RegisterClass(ClasseDeBanco<BancoDeTeste>(nome));
    }
    ~TrocaBanco() {
        // An empty name means that no class was found under this code, so there is nothing to put
        // back.
        if (!original_.ClassName.empty()) RegisterClass(original_);
    }

private:
    std::string nome_;
    TboBancoClasse original_;
};

class CodigoBarra : public ::testing::Test {
protected:
    // Runs before the test body, so the real bank classes are registered when TrocaBanco looks for
    // one to keep.
    void SetUp() override { Inicializar(); }
};

TEST_F(CodigoBarra, WorkedExampleOfBank341) {
    TrocaBanco troca("TboBanco341");
    CampoFixo = "1091234567812345678901230";
    TboTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.DataVencimento = rtl::EncodeDate(2000, 7, 3);
    t.ValorDocumento = rtl::Currency::FromString("123.45");
    const auto cb = t.CodigoBarra();
    // Read from the left: 341 the bank, 9 the currency, 1 the check digit, 1000 the due date
    // factor, 0000012345 the value in cents, then the 25 digits of CampoFixo.
    EXPECT_EQ(cb->Codigo, "34191100000000123451091234567812345678901230");
    // The free field is split 5, 10 and 10: 10912 follows 3419 and gets check digit 3, 3456781234
    // gets 1 and 5678901230 gets 1. The general digit comes next, then factor and value together.
    EXPECT_EQ(cb->LinhaDigitavel(), "34191.09123 34567.812341 56789.012301 1 10000000012345");
    EXPECT_TRUE(slips::DigitoGeralConfere(cb->Codigo));
    EXPECT_TRUE(slips::LinhaConfere(cb->LinhaDigitavel(), cb->Codigo));
}

TEST_F(CodigoBarra, FactorAndValueFields) {
    TrocaBanco troca("TboBanco341");
    CampoFixo = std::string(25, '0');
    // The factor counts days from 7 October 1997 in four digits. It reaches 9999 on 21 February
    // 2025 and starts again at 1000 the next day. The value has ten digits of cents, so
    // 99999999.99 is the largest amount that fits.
    const struct {
        rtl::TDateTime vencimento;
        const char* valor;
        const char* fatorValor;  // positions 6-19
    } casos[] = {
        // clang-format off
        {0, "1", "57100000000100"},  // no due date: the last four characters of -35710
        {rtl::EncodeDate(2000, 7, 2), "0.01", "09990000000001"},
        {rtl::EncodeDate(2025, 2, 21), "99999999.99", "99999999999999"},
        {rtl::EncodeDate(2025, 2, 22), "0.005", "10000000000000"},   // half a cent rounds to even
        {rtl::EncodeDate(2025, 2, 23), "0.015", "10010000000002"},
        {rtl::EncodeDate(2025, 2, 23), "0.0151", "10010000000002"},
        // clang-format on
    };
    for (const auto& c : casos) {
        TboTitulo t;
        t.Cedente.ContaBancaria.Banco.SetCodigo("341");
        t.DataVencimento = c.vencimento;
        t.ValorDocumento = rtl::Currency::FromString(c.valor);
        const std::string codigo = t.CodigoBarra()->Codigo;
        EXPECT_EQ(codigo.substr(5, 14), c.fatorValor) << c.valor;
        EXPECT_TRUE(slips::DigitoGeralConfere(codigo)) << codigo;
    }
}

TEST_F(CodigoBarra, WhatDoesNotFitTheCodeIsRefused) {
    TboTitulo t;
    slips::Preencher(t, "341");
    // In cents this is 10000000000, eleven digits for a field of ten.
    t.ValorDocumento = rtl::Currency::FromString("100000000");
    try {
        t.CodigoBarra();
        // FAIL returns from the test without throwing, so the handler below sees only what
        // CodigoBarra raised.
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O valor do documento 100000000 não cabe no código de barras");
    }
    t.ValorDocumento = rtl::Currency::FromString("-1");
    EXPECT_THROW(t.CodigoBarra(), rtl::Exception);

    // Bank 399 copies a long account digit as it stands.
    slips::Preencher(t, "399");
    // Three characters of account digit make the free field longer than 25, and the length is
    // reported instead of the excess being cut off.
    t.Cedente.ContaBancaria.BancoCorrespondente = "637";
    t.Cedente.ContaBancaria.DigitoConta = "123";
    try {
        t.CodigoBarra();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O campo livre do código de barras do banco 399 não tem 25 dígitos");
    }
}

TEST_F(CodigoBarra, GeneralCheckDigitIsNeverZero) {
    TrocaBanco troca("TboBanco341");
    TboTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.DataVencimento = rtl::EncodeDate(2025, 5, 1);
    int uns = 0;
    for (int i = 0; i < 300; ++i) {
        // Endings 100 to 399 change the weighted sum while bank, date and value stay fixed, which
        // brings up many different remainders.
        CampoFixo = std::string(22, '0') + std::to_string(100 + i);
        const std::string codigo = t.CodigoBarra()->Codigo;
        ASSERT_TRUE(slips::DigitoGeralConfere(codigo)) << codigo;
        ASSERT_TRUE(slips::LinhaConfere(t.CodigoBarra()->LinhaDigitavel(), codigo));
        if (codigo[4] == '1') ++uns;
    }
    EXPECT_GT(uns, 0);  // the remainders 0 and 1 were met and gave 1
}

TEST_F(CodigoBarra, BankCodeRoutesTheDispatch) {
    TboTitulo t;
    slips::Preencher(t, "1");
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(0, 4), "0019");

    // The barcode names the bank field, three digits; the check digit the account's code as it stands.
    const struct {
        const char* codigo;
        const char* barras;
        const char* digito;
    } erros[] = {
        // clang-format off
        {"999", "Os boletos para o banco 999 não estão disponíveis", "Os boletos para o banco 999 não estão disponíveis"},
        {"229", "Os boletos para o banco 237 não estão disponíveis", "Os boletos para o banco 237 não estão disponíveis"},
        {"", "Os boletos para o banco 000 não estão disponíveis", "Os boletos para o banco  não estão disponíveis"},
        // clang-format on
    };
    // ADD_FAILURE, unlike FAIL, lets the loop go on to the other operation and the next code. With
    // an empty code the first message shows 000 and the second leaves two blanks side by side.
    for (const auto& e : erros) {
        slips::Preencher(t, e.codigo);
        try {
            t.CodigoBarra();
            ADD_FAILURE() << e.codigo;
        } catch (const rtl::Exception& ex) {
            EXPECT_EQ(ex.Message(), e.barras);
        }
        try {
            t.CalcularDigitoNossoNumero();
            ADD_FAILURE() << e.codigo;
        } catch (const rtl::Exception& ex) {
            EXPECT_EQ(ex.Message(), e.digito);
        }
    }
}

TEST_F(CodigoBarra, ClassWithoutTheOperations) {
    struct SoNome {
        static std::string GetNomeBanco() { return "So nome"; }
    };
    // The class has a name but neither operation, so the bank counts as known and the messages
    // differ from those for an unknown code. It stays registered after the test, so 997 cannot
    // serve elsewhere as an unknown bank.
    RegisterClass(ClasseDeBanco<SoNome>("TboBanco997"));
    TboTitulo t;
    slips::Preencher(t, "997");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), "So nome");
    try {
        t.CodigoBarra();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "A geração de código de barras para títulos do banco 997 não está disponível");
    }
    try {
        t.CalcularDigitoNossoNumero();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O cálculo do dígito do nosso número para o banco 997 não está disponível");
    }
}

TEST_F(CodigoBarra, AsbaceKeyOnlyForBank021) {
    TboTitulo t;
    slips::Preencher(t, "021");
    const std::string codigo = t.CodigoBarra()->Codigo;
    // CodigoBarra writes the key into the title as a side effect; for bank 021 it equals the free
    // field, positions 20 to 44.
    EXPECT_EQ(t.ChaveASBACE, codigo.substr(19));
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    // The same title is used again, so the empty key shows that the call clears what another bank
    // left there.
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST_F(CodigoBarra, TypeableLineOfAnyCode) {
    TboCobCodBar cb;
    cb.Codigo = "23791100000000123451234090001234567801234560";
    EXPECT_EQ(cb.LinhaDigitavel(), "23791.23405 90001.234567 78012.345605 1 10000000012345");
    EXPECT_TRUE(slips::LinhaConfere(cb.LinhaDigitavel(), cb.Codigo));
    // The X ends the third block of the free field, so the digits needed for that block's check
    // digit cannot all be converted.
    cb.Codigo = "3419110000000012345109123456781234567890123X";
    EXPECT_THROW(cb.LinhaDigitavel(), rtl::EConvertError);
}

TEST(BarrasI25, PatternOfEvenAndOddCodes) {
    TboCobCodBar cb;
    // The start 0000 and the stop 100 enclose ten elements for each pair of digits, where 1 is
    // wide and 0 narrow.
    cb.Codigo = "12";
    // 1 = 10001 as bars, 2 = 01001 as spaces, interleaved.
    EXPECT_EQ(cb.MontarBarrasI25(),
              "0000"
              "1001000011"
              "100");
    cb.Codigo = "3";  // odd: a leading zero digit
    EXPECT_EQ(cb.MontarBarrasI25(),
              "0000"
              "0101101000"
              "100");
    cb.Codigo = std::string(43, '7');
    const std::string impar = cb.MontarBarrasI25();
    cb.Codigo = "0" + std::string(43, '7');
    EXPECT_EQ(impar, cb.MontarBarrasI25());
    // 4 elements for the start, 22 pairs of 10, and 3 for the stop.
    EXPECT_EQ(impar.size(), 227u);
    cb.Codigo = "12a4";
    EXPECT_EQ(cb.MontarBarrasI25(), "Erro");
}

TEST(BarrasI25, ImageGeometry) {
    TboCobCodBar cb;
    cb.Codigo = "34191100000000123451091234567812345678901230";
    const QImage img = cb.Imagem();
    // A narrow element is 1 pixel and a wide one 3, so a digit takes 2 x 3 + 3 = 9. The 44 digits
    // give 396, plus 4 for the start and 5 for the stop.
    EXPECT_EQ(img.width(), 405);
    EXPECT_EQ(img.height(), 50);
    // Start: four narrow elements, bar, space, bar, space.
    const QRgb preto = qRgb(0, 0, 0), branco = qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(0, 0), preto);
    EXPECT_EQ(img.pixel(1, 49), branco);
    EXPECT_EQ(img.pixel(2, 25), preto);
    EXPECT_EQ(img.pixel(3, 25), branco);
    // Stop: wide bar, narrow space, narrow bar at the right edge.
    EXPECT_EQ(img.pixel(404, 10), preto);
    EXPECT_EQ(img.pixel(403, 10), branco);
    EXPECT_EQ(img.pixel(400, 10), preto);
    EXPECT_EQ(img.pixel(402, 10), preto);
}

TEST(BarrasI25, ErrorImageShowsTheWord) {
    TboCobCodBar cb;
    cb.Codigo = "12X";
    const QImage img = cb.Imagem();
    EXPECT_EQ(img.height(), 50);
    int escuros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++escuros;
    // The exact number of dark pixels depends on the font, so only a minimum is required.
    EXPECT_GT(escuros, 10);
}

TEST_F(CodigoBarra, ImageOfASlipDecodesBackToItsDigits) {
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    ASSERT_FALSE(zbar.isEmpty()) << "zbarimg (zbar-tools) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* banco : {"341", "104", "237", "756"}) {
        TboTitulo t;
        slips::Preencher(t, banco);
        const auto cb = t.CodigoBarra();
        const QImage barras = cb->Imagem();
        // The bars reach the edges of their image, and a reader needs a blank quiet zone beside
        // them to find start and stop.
        QImage comMargem(barras.width() + 40, barras.height() + 20, QImage::Format_RGB32);
        comMargem.fill(Qt::white);
        // The painter is a temporary, so painting has ended before the image is saved.
        QPainter(&comMargem).drawImage(20, 10, barras);
        const QString arquivo = dir.filePath(QString("slip%1.png").arg(banco));
        ASSERT_TRUE(comMargem.save(arquivo));

        QProcess p;
        // The order of the options matters: all symbologies are switched off before Interleaved 2
        // of 5 is switched on. With --raw the type prefix is left out, which would otherwise break
        // the comparison.
        p.start(zbar, {"--raw", "-q", "-Sdisable", "-Si25.enable", arquivo});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.readAllStandardOutput().trimmed().toStdString(), cb->Codigo) << banco;
    }
}

}  // namespace
