// BR Code payloads: the builders, the component's dynamic and static
// payloads with their messages and log lines. Every payload is read back by
// the tests' own BR Code reader (the rules a payer's bank applies), by an
// independent Python routine (fields and CRC) and, through a QR image, by
// zbarimg.
#include <gtest/gtest.h>

#include "QrLeitura.h"
#include "pix/BRCode.h"
#include "pix/PixCDLoc.h"
#include "pix/PixCDPSPItau.h"
#include "pix/PixExceptions.h"
#include "pix/SchemaJson.h"
#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"
#include "support/ParamNames.h"

using namespace pix;
using testsupport::BRCodeValido;
using testsupport::LerBRCode;

namespace {

rtl::Currency Reais(const char* texto) { return rtl::Currency::FromString(texto); }

// The payload is well formed, its CRC is right and its QR image reads back.
void ConfereLeitura(const std::string& payload) {
    EXPECT_TRUE(BRCodeValido(payload));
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
        // The transaction id stays in the location: it is logged, never written.
        {"https://pix.banco.example/qr/v2/abc", "TX0001", "10.5", "pix.banco.example/qr/v2/abc", "***", "10.50",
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
        EXPECT_TRUE(BRCodeValido(payload));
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
        EXPECT_TRUE(BRCodeValido(payload));
        EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
    }
    EXPECT_EQ(log.front(), "GerarQRCodeEstatico( 99.9, financeiro@vorla.com.br, Pedido 4711, PED4711 )");
}

TEST_F(PixPayload, MissingReceiverAndKeyAreRaisedTogetherOneMessageALine) {
    struct Case {
        const char* nome;  // "": not set
        const char* cidade;
        const char* chave;
        bool estatico;
        const char* mensagem;
    };
    const Case cases[] = {
        {"", "", "", false, "Nome do Recebedor não informado\r\nCidade do Recebedor não informada\r\n"},
        {"Vorla", "", "", false, "Cidade do Recebedor não informada\r\n"},
        {"", "Uberaba", "", true, "Nome do Recebedor não informado\r\nChave Pix não informada\r\n"},
        {"Vorla", "Uberaba", "sem-arroba", true, "Chave Pix inválida\r\n"},
        {"Vorla", "Uberaba", "52998224724", true, "Chave Pix inválida\r\n"},
        // Without a single Latin letter there is nothing a payload can write.
        {"東京商店", "Uberaba", "", false, "Nome do Recebedor não informado\r\n"},
        {"Vorla", "東京", "financeiro@vorla.com.br", true, "Cidade do Recebedor não informada\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensagem);
        TPixCDLoc loc;
        std::vector<std::string> linhas;
        loc.QuandoGravarLog = [&](const std::string& l, bool&) { linhas.push_back(l); };
        loc.Recebedor().SetNome(c.nome);
        loc.Recebedor().SetCidade(c.cidade);
        try {
            if (c.estatico) loc.GerarQRCodeEstatico(c.chave, rtl::Currency(), "", "");
            else loc.GerarQRCodeDinamico("pix.banco.example/qr/v2/1", "", rtl::Currency());
            ADD_FAILURE() << "no exception";
        } catch (const ECindraPixException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
            ASSERT_FALSE(linhas.empty());
            EXPECT_EQ(linhas.back(), std::string("ECindraPixException: ") + c.mensagem) << "logged before it is raised";
        }
    }
}

TEST_F(PixPayload, ADynamicPayloadLeavesTheTransactionIdInTheLocation) {
    // A charge printed again with its stored id gives the same text as when
    // it was made, and 62-05 stays within its 25 characters.
    const std::string location = "pix.banco.example/qr/v2/cob/9d36b84fc70b478fb95c12729b90ca25";
    const std::string semId = pixcd.GerarQRCodeDinamico(location, "", rtl::Currency());
    log.clear();
    const std::string comId = pixcd.GerarQRCodeDinamico(location, "7978C0C97EA847E78E8849634473C1F1", rtl::Currency());
    EXPECT_EQ(comId, semId);
    EXPECT_TRUE(BRCodeValido(comId));
    EXPECT_EQ(LerBRCode(comId).campos["62"]["05"], "***");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "GerarQRCodeDinamico( " + location + ", 7978C0C97EA847E78E8849634473C1F1 )");
}

namespace {

// One payload a slip or the host may print.
struct Variante {
    const char* nome;
    bool dinamico;
    const char* chaveOuLocation;
    const char* valor;
    const char* txid;
    const char* info;
    const char* recebedor;
    const char* cidade;
    const char* cep;
};

const std::string kUrlMaisLonga = "pix.banco.example/qr/v2/" + std::string(53, 'a');  // 26 fills its 99
const std::string kInfoLonga(90, 'x');

const Variante kVariantes[] = {
    {"dynamic", true, "pix.banco.example/qr/v2/cob/9d36b84fc70b478fb95c12729b90ca25", "0", "", "",
     "Frigorífico Vorla Ltda", "Araçatuba", "16015-000"},
    {"dynamic_with_amount", true, "https://pix.banco.example/qr/v2/cobv/1", "1234.56", "", "", "Vorla", "Uberaba", ""},
    {"dynamic_with_stored_txid", true, "pix.banco.example/qr/v2/cob/9d36b84fc70b478fb95c12729b90ca25", "0",
     "7978C0C97EA847E78E8849634473C1F1", "", "Vorla", "Uberaba", "38064750"},
    {"dynamic_longest_url", true, kUrlMaisLonga.c_str(), "0.01", "", "", "Vorla", "Uberaba", ""},
    {"dynamic_long_accented_names", true, "pix.banco.example/qr/v2/7", "0", "", "",
     "Frigorífico São João da Boa Vista Indústria e Comércio Ltda", "São José do Rio Preto", "15015-000"},
    {"static_email", false, "financeiro@vorla.com.br", "0", "", "", "Vorla", "Uberaba", ""},
    {"static_email_amount_txid", false, "financeiro@vorla.com.br", "99.9", "PED4711", "Pedido 4711", "Vorla", "Uberaba",
     "38064-750"},
    {"static_cpf", false, "52998224725", "10", "", "", "Vorla", "Uberaba", ""},
    {"static_cnpj", false, "11444777000161", "0.5", "NF000123", "", "Vorla", "Uberaba", ""},
    {"static_phone", false, "+5518999990000", "0", "", "", "Vorla", "Uberaba", ""},
    {"static_random_key", false, "123e4567-e89b-12d3-a456-426614174000", "1", "", kInfoLonga.c_str(), "Vorla",
     "Uberaba", ""},
    {"static_largest_amount_and_txid", false, "financeiro@vorla.com.br", "9999999999.99", "ABCDEFGHIJKLMNOPQRSTUVWXY",
     "", "Vorla", "Uberaba", ""},
    {"static_long_accented_names", false, "+5518999990000", "0", "", "", "Açougue e Mercearia São Sebastião do Paraíso",
     "Santa Bárbara d'Oeste", ""},
};

// gtest names a row by it, instead of the bytes of the record.
void PrintTo(const Variante& v, std::ostream* os) { *os << v.nome; }

class PayloadVariante : public ::testing::TestWithParam<Variante> {};

}  // namespace

TEST_P(PayloadVariante, IsABRCodeAPayerCanPay) {
    const Variante& v = GetParam();
    TPixCDLoc loc;
    loc.Recebedor().SetNome(v.recebedor);
    loc.Recebedor().SetCidade(v.cidade);
    loc.Recebedor().SetCEP(v.cep);
    const rtl::Currency valor = Reais(v.valor);
    const std::string payload = v.dinamico ? loc.GerarQRCodeDinamico(v.chaveOuLocation, v.txid, valor)
                                           : loc.GerarQRCodeEstatico(v.chaveOuLocation, valor, v.info, v.txid);
    auto lido = testsupport::LerBRCodeEmv(payload);
    EXPECT_TRUE(lido.Valido()) << lido.Erros() << payload;
    EXPECT_EQ(lido.dinamico, v.dinamico);
    EXPECT_EQ(lido.adicionais["05"], v.dinamico || !*v.txid ? "***" : v.txid);
    EXPECT_EQ(lido.campos.count("54") ? lido.campos["54"] : "0", valor == rtl::Currency() ? "0" : TextoValorPix(valor));
    EXPECT_EQ(LerBRCode(payload).crcValido, true) << "and the Python reader agrees";
    EXPECT_EQ(pixtest::LerQrDePayload(payload), payload);
}

INSTANTIATE_TEST_SUITE_P(Payloads, PayloadVariante, ::testing::ValuesIn(kVariantes), testsupport::PrintedName());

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
    const std::string payload = pixcd.GerarQRCodeEstatico(rtl::Currency(5), "", "");
    EXPECT_TRUE(BRCodeValido(payload));
    const auto lido = LerBRCode(payload);
    EXPECT_TRUE(lido.crcValido);
    EXPECT_EQ(lido.campos["26"]["01"], "11444777000161");
    EXPECT_EQ(lido.campos["54"], "5.00");
}

TEST(BRCodeBuilder, TextsBecomePlainAsciiWithinTheManualsWidths) {
    TCindraPIXQRCodeDinamico qr;
    qr.NomeRecebedor = "Frigorífico São João da Boa Vista Ltda";
    qr.CidadeRecebedor = "São José do Rio Preto";
    qr.URL = "pix.banco.example/qr/v2/1";
    qr.CodigoCategoriaComerciante = 5411;
    const std::string payload = qr.AsString();
    const auto lido = LerBRCode(payload);
    ASSERT_TRUE(lido.crcValido) << payload;
    EXPECT_EQ(lido.campos["59"], "Frigorifico Sao Joao da B");
    EXPECT_EQ(lido.campos["60"], "Sao Jose do Rio");
    EXPECT_EQ(lido.campos["52"], "5411");
    EXPECT_EQ(lido.campos["62"]["05"], "***");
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
        EXPECT_EQ(e.Message(), "Campo 25 do BR Code excede 99 caracteres\r\n");
    }
}

TEST(BRCodeBuilder, WhatAPayersBankWouldRefuseIsRaisedNeverWritten) {
    struct Case {
        const char* caso;
        bool dinamico;
        std::string url;  // or the PIX key
        std::string nome, cidade, cep;
        const char* valor;
        std::string txid;
        int mcc;
        std::string mensagem;
    };
    const std::string url = "pix.banco.example/qr/v2/1";
    const std::string chave = "financeiro@vorla.com.br";
    const Case cases[] = {
        {"name of no Latin letter", true, url, "東京商店", "Uberaba", "", "0", "", 0,
         "Nome do Recebedor não informado\r\n"},
        {"no name nor city", true, url, "", " ", "", "0", "", 0,
         "Nome do Recebedor não informado\r\nCidade do Recebedor não informada\r\n"},
        {"negative amount", true, url, "Vorla", "Uberaba", "", "-5", "", 0,
         "Valor do BR Code deve ser maior que zero: -5.00\r\n"},
        {"amount that rounds to nothing", false, chave, "Vorla", "Uberaba", "", "0.004", "", 0,
         "Valor do BR Code deve ser maior que zero: 0.00\r\n"},
        {"amount over 13 characters", false, chave, "Vorla", "Uberaba", "", "12345678901", "", 0,
         "Valor do BR Code excede 13 caracteres: 12345678901.00\r\n"},
        {"postal code over 8 digits", false, chave, "Vorla", "Uberaba", "38064-7501", "0", "", 0,
         "CEP do Recebedor excede 8 dígitos: 380647501\r\n"},
        {"static txid over 25", false, chave, "Vorla", "Uberaba", "", "0", std::string(26, 'A'), 0,
         "TXID do BR Code estático excede 25 caracteres: " + std::string(26, 'A') + "\r\n"},
        {"static txid with a hyphen", false, chave, "Vorla", "Uberaba", "", "0", "PED-4711", 0,
         "TXID do BR Code estático aceita apenas letras e dígitos: PED-4711\r\n"},
        {"static txid with an accent", false, chave, "Vorla", "Uberaba", "", "0", "TXç1", 0,
         "TXID do BR Code estático aceita apenas letras e dígitos: TXç1\r\n"},
        {"empty URL", true, "", "Vorla", "Uberaba", "", "0", "", 0, "URL da location não informada\r\n"},
        {"scheme alone", true, "https://", "Vorla", "Uberaba", "", "0", "", 0, "URL da location não informada\r\n"},
        {"plain HTTP URL", true, "http://pix.banco.example/qr/v2/1", "Vorla", "Uberaba", "", "0", "", 0,
         "URL da location não usa HTTPS: http://pix.banco.example/qr/v2/1\r\n"},
        {"URL of another scheme", true, "FTP://pix.banco.example/qr/v2/1", "Vorla", "Uberaba", "", "0", "", 0,
         "URL da location não usa HTTPS: FTP://pix.banco.example/qr/v2/1\r\n"},
        {"URL with a blank", true, "pix.banco.example/qr/v2/a b", "Vorla", "Uberaba", "", "0", "", 0,
         "URL da location contém espaços: pix.banco.example/qr/v2/a b\r\n"},
        {"URL with accents", true, "pix.banco.example/cobrança/1", "Vorla", "Uberaba", "", "0", "", 0,
         "URL da location contém caracteres fora do ASCII: pix.banco.example/cobrança/1\r\n"},
        {"URL over 77", true, url + std::string(54, 'a'), "Vorla", "Uberaba", "", "0", "", 0,
         "Campo 26 do BR Code excede 99 caracteres\r\n"},
        {"no key", false, "", "Vorla", "Uberaba", "", "0", "", 0, "Chave Pix não informada\r\n"},
        {"merchant code", false, chave, "Vorla", "Uberaba", "", "0", "", 99, "MCC fora da Faixa, 0100-9999\r\n"},
        {"everything at once", false, chave, "", "Uberaba", "123456789", "-1", "A-B", 0,
         "Nome do Recebedor não informado\r\nTXID do BR Code estático aceita apenas letras e dígitos: A-B\r\n"
         "Valor do BR Code deve ser maior que zero: -1.00\r\nCEP do Recebedor excede 8 dígitos: 123456789\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        try {
            std::string payload;
            if (c.dinamico) {
                TCindraPIXQRCodeDinamico qr;
                qr.NomeRecebedor = c.nome;
                qr.CidadeRecebedor = c.cidade;
                qr.CEPRecebedor = c.cep;
                qr.Valor = Reais(c.valor);
                qr.CodigoCategoriaComerciante = c.mcc;
                qr.URL = c.url;
                payload = qr.AsString();
            } else {
                TCindraPIXQRCodeEstatico qr;
                qr.NomeRecebedor = c.nome;
                qr.CidadeRecebedor = c.cidade;
                qr.CEPRecebedor = c.cep;
                qr.Valor = Reais(c.valor);
                qr.CodigoCategoriaComerciante = c.mcc;
                qr.ChavePix = c.url;
                qr.TxId = c.txid;
                payload = qr.AsString();
            }
            ADD_FAILURE() << "written: " << payload;
        } catch (const ECindraPixException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

TEST_F(PixPayload, TheComponentRaisesAndLogsWhatTheRulesRefuse) {
    try {
        pixcd.GerarQRCodeDinamico("pix.banco.example/cobrança/1", "", rtl::Currency());
        ADD_FAILURE();
    } catch (const ECindraPixException& e) {
        EXPECT_EQ(e.Message(), "URL da location contém caracteres fora do ASCII: pix.banco.example/cobrança/1\r\n");
        EXPECT_EQ(log.back(), "ECindraPixException: " + e.Message());
    }
}
