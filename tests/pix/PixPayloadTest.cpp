// BR Code payloads: the builders, the component's dynamic and static
// payloads with their messages and log lines. Every payload is read back by
// an independent Python routine (fields and CRC) and, through a QR image, by
// zbarimg.
#include <gtest/gtest.h>

#include "QrLeitura.h"
#include "pix/BRCode.h"
#include "pix/PixCDLoc.h"
#include "pix/PixCDPSPItau.h"
#include "pix/PixExceptions.h"
#include "support/BRCodeCheck.h"

using namespace pix;
using testsupport::LerBRCode;

namespace {

rtl::Currency Reais(const char* texto) { return rtl::Currency::FromString(texto); }

// The payload is well formed, its CRC is right and its QR image reads back.
void ConfereLeitura(const std::string& payload) {
    const auto lido = LerBRCode(payload);
    EXPECT_TRUE(lido.erro.empty()) << lido.erro << "\n" << payload;
    EXPECT_TRUE(lido.crcValido) << payload;
    EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
}

class PixPayload : public ::testing::Test {
protected:
    TPixCDLoc pixcd;
    std::vector<std::string> log;
    void SetUp() override {
        pixcd.Recebedor().SetNome("Frigorífico Vorla Ltda");
        pixcd.Recebedor().SetCidade("Araçatuba");
        pixcd.Recebedor().SetCEP("16.015-000");
        pixcd.QuandoGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
    }
};

}  // namespace

TEST(BRCodeCRC, IsTheCcittCheckOfTheWholePayload) {
    EXPECT_EQ(CalcularCRC16("123456789"), "29B1");  // the standard check value of CRC16-CCITT from 0xFFFF
    EXPECT_EQ(CalcularCRC16(""), "FFFF");
}

TEST_F(PixPayload, DynamicPayloadsCarryTheLocationAndOnlyWhatIsGiven) {
    struct Case {
        const char* location;
        const char* txid;
        const char* valor;
        const char* url;  // as field 26-25 carries it
        const char* campo62;
        const char* campo54;  // "" when absent
        const char* logLinha;
    };
    const Case cases[] = {
        {"pix.banco.example/qr/v2/9d36b84fc70b478fb95c12729b90ca25", "", "0",
         "pix.banco.example/qr/v2/9d36b84fc70b478fb95c12729b90ca25", "***", "",
         "GerarQRCodeDinamico( pix.banco.example/qr/v2/9d36b84fc70b478fb95c12729b90ca25 )"},
        {"https://pix.banco.example/qr/v2/abc", "TX0001", "10.5", "pix.banco.example/qr/v2/abc", "TX0001", "10.50",
         "GerarQRCodeDinamico( https://pix.banco.example/qr/v2/abc, TX0001, 10.5 )"},
        {"pix.banco.example/qr/v2/abc", "", "1234.5678", "pix.banco.example/qr/v2/abc", "***", "1234.57",
         "GerarQRCodeDinamico( pix.banco.example/qr/v2/abc, 1234.5678 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLinha);
        log.clear();
        const std::string payload = pixcd.GerarQRCodeDinamico(c.location, c.txid, Reais(c.valor));
        const auto lido = LerBRCode(payload);
        ASSERT_TRUE(lido.crcValido) << payload;
        const auto& f = lido.campos;
        EXPECT_EQ(f["00"], "01");
        EXPECT_EQ(f["01"], "12");
        EXPECT_EQ(f["26"]["00"], "br.gov.bcb.pix");
        EXPECT_EQ(f["26"]["25"], c.url);
        EXPECT_FALSE(f["26"].contains("01"));
        EXPECT_EQ(f["52"], "0000");
        EXPECT_EQ(f["53"], "986");
        EXPECT_EQ(f.contains("54") ? f["54"].get<std::string>() : "", c.campo54);
        EXPECT_EQ(f["58"], "BR");
        EXPECT_EQ(f["59"], "Frigorifico Vorla Ltda");
        EXPECT_EQ(f["60"], "Aracatuba");
        EXPECT_EQ(f["61"], "16015000");
        EXPECT_EQ(f["62"]["05"], c.campo62);
        EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], c.logLinha);
        EXPECT_EQ(log[1], "   " + payload);
    }
}

TEST_F(PixPayload, StaticPayloadsCarryTheKeyAndTheAdditionalInformation) {
    struct Case {
        const char* chave;
        const char* info;
        const char* txid;
        const char* valor;
        const char* info26;  // "" when absent
        const char* campo62;
    };
    const std::string longa(90, 'x');
    const Case cases[] = {
        {"financeiro@vorla.com.br", "Pedido 4711", "PED4711", "99.9", "Pedido 4711", "PED4711"},
        {"+5518999990000", "", "", "0", "", "***"},
        // The account field stays within 99 characters: the information is cut.
        {"123e4567-e89b-12d3-a456-426614174000", longa.c_str(), "", "1", "", "***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chave);
        const std::string payload = pixcd.GerarQRCodeEstatico(c.chave, Reais(c.valor), c.info, c.txid);
        const auto lido = LerBRCode(payload);
        ASSERT_TRUE(lido.crcValido) << lido.erro << payload;
        const auto& f = lido.campos;
        EXPECT_FALSE(f.contains("01"));
        EXPECT_EQ(f["26"]["00"], "br.gov.bcb.pix");
        EXPECT_EQ(f["26"]["01"], c.chave);
        if (std::string(c.info).size() > 50) {
            const std::string conta = "0014br.gov.bcb.pix0136" + std::string(c.chave);
            EXPECT_EQ(f["26"]["02"], std::string(99 - conta.size() - 4, 'x'));
        } else {
            EXPECT_EQ(f["26"].contains("02") ? f["26"]["02"].get<std::string>() : "", c.info26);
        }
        EXPECT_EQ(f["62"]["05"], c.campo62);
        EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
    }
    EXPECT_EQ(log.front(), "GerarQRCodeEstatico( 99.9, financeiro@vorla.com.br, Pedido 4711, PED4711 )");
}

TEST_F(PixPayload, MissingReceiverAndKeyAreRaisedTogetherOneMessageALine) {
    struct Case {
        bool nome, cidade;
        const char* chave;
        bool estatico;
        const char* mensagem;
    };
    const Case cases[] = {
        {false, false, "", false, "Nome do Recebedor não informado\r\nCidade do Recebedor não informada\r\n"},
        {true, false, "", false, "Cidade do Recebedor não informada\r\n"},
        {false, true, "", true, "Nome do Recebedor não informado\r\nChave Pix não informada\r\n"},
        {true, true, "sem-arroba", true, "Chave Pix inválida\r\n"},
        {true, true, "52998224724", true, "Chave Pix inválida\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        TPixCDLoc loc;
        std::vector<std::string> linhas;
        loc.QuandoGravarLog = [&](const std::string& l, bool&) { linhas.push_back(l); };
        if (c.nome) loc.Recebedor().SetNome("Vorla");
        if (c.cidade) loc.Recebedor().SetCidade("Uberaba");
        try {
            if (c.estatico)
                loc.GerarQRCodeEstatico(c.chave, rtl::Currency(), "", "");
            else
                loc.GerarQRCodeDinamico("pix.banco.example/qr/v2/1", "", rtl::Currency());
            ADD_FAILURE() << "no exception";
        } catch (const ECindraPixException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
            ASSERT_FALSE(linhas.empty());
            EXPECT_EQ(linhas.back(), std::string("ECindraPixException: ") + c.mensagem) << "logged before it is raised";
        }
    }
}

TEST_F(PixPayload, TheStaticPayloadOfTheProviderKeyNeedsAProvider) {
    try {
        pixcd.GerarQRCodeEstatico(rtl::Currency(5), "", "");
        ADD_FAILURE();
    } catch (const ECindraPixException& e) {
        EXPECT_EQ(e.Message(), kComponenteNaoAtribuido);
    }
    TPixCDPSPItau psp;
    pixcd.SetPSP(&psp);
    psp.SetChavePIX("11444777000161");
    const auto lido = LerBRCode(pixcd.GerarQRCodeEstatico(rtl::Currency(5), "", ""));
    EXPECT_TRUE(lido.crcValido);
    EXPECT_EQ(lido.campos["26"]["01"], "11444777000161");
    EXPECT_EQ(lido.campos["54"], "5.00");
}

TEST(BRCodeBuilder, TextsBecomePlainAsciiWithinTheManualsWidths) {
    TCindraPIXQRCodeDinamico qr;
    qr.NomeRecebedor = "Frigorífico São João da Boa Vista Ltda";
    qr.CidadeRecebedor = "São José do Rio Preto";
    qr.URL = "pix.banco.example/qr/v2/1";
    qr.TxId = "TXç1€";  // the cedilla goes, the euro sign has no plain form and is dropped
    qr.CodigoCategoriaComerciante = 5411;
    const std::string payload = qr.AsString();
    const auto lido = LerBRCode(payload);
    ASSERT_TRUE(lido.crcValido) << payload;
    EXPECT_EQ(lido.campos["59"], "Frigorifico Sao Joao da B");
    EXPECT_EQ(lido.campos["60"], "Sao Jose do Rio");
    EXPECT_EQ(lido.campos["52"], "5411");
    EXPECT_EQ(lido.campos["62"]["05"], "TXc1");
    EXPECT_FALSE(lido.campos.contains("61")) << "no postal code, no field";
    ConfereLeitura(payload);
}

TEST(BRCodeBuilder, AFieldBeyondNinetyNineCharactersIsRefused) {
    TCindraPIXQRCodeDinamico qr;
    qr.NomeRecebedor = "Vorla";
    qr.CidadeRecebedor = "Uberaba";
    qr.URL = "pix.banco.example/qr/v2/" + std::string(80, 'a');
    try {
        qr.AsString();
        ADD_FAILURE();
    } catch (const ECindraPixException& e) {
        EXPECT_EQ(e.Message(), "Campo 25 do BR Code excede 99 caracteres");
    }
}
