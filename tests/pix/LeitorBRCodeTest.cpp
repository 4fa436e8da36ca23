// The tests' own BR Code reader, which every payload test relies on: it must
// take the central bank's published example and refuse each rule a payer's
// bank would refuse the payload for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BankStandIn.h"
#include "support/LeitorBRCode.h"

using standin::EmvField;
using testsupport::LerBRCodeEmv;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// A payload of these fields, closed by the right CRC.
std::string Montar(const Campos& campos) {
    std::string p;
    for (const auto& [id, valor] : campos) p += EmvField(id, valor);
    // The CRC is computed over whatever the fields hold, so a payload with a wrong field still
    // carries a matching checksum and is refused for that field, not for the CRC.
    return standin::EmvCrc(p + "6304");
}

// The value of field 26: the scheme's name in subfield 00, then the subfields given, already
// encoded. An empty sub leaves an account with neither key nor URL.
std::string Conta(const std::string& sub) { return EmvField("00", "br.gov.bcb.pix") + sub; }

// A valid dynamic payload with one field replaced (or removed, with an empty
// value) or added.
Campos Dinamico() {
    // The identifiers must stay in ascending order, since Com looks for the place of a new field
    // by comparing them.
    return {{"00", "01"},
            {"01", "12"},
            {"26", Conta(EmvField("25", "pix.banco.example/qr/v2/9d36b84f"))},
            {"52", "0000"},
            {"53", "986"},
            {"58", "BR"},
            {"59", "FRIGORIFICO VORLA"},
            {"60", "UBERABA"},
            {"62", EmvField("05", "***")}};
}

// Takes the list by value and returns the changed copy, so calls can be nested to change several
// fields.
Campos Com(Campos campos, const std::string& id, const std::string& valor) {
    for (auto it = campos.begin(); it != campos.end(); ++it)
        if (it->first == id) {
            // The erase invalidates the iterator, which is why the function returns without going
            // on with the loop.
            if (valor.empty()) campos.erase(it);
            else it->second = valor;
            return campos;
        }
    // A new field goes before 62 when it is lower, else at the end.
    auto at = campos.begin();
    while (at != campos.end() && at->first < id) ++at;
    // Text comparison is enough for two-digit identifiers: "54" lands between 53 and 58, "61"
    // between 60 and 62, and "70" at the end.
    campos.insert(at, {id, valor});
    return campos;
}

// One refused payload. nome appears in the trace of a failing case, and regra must be found inside
// the reader's list of errors.
struct Recusa {
    const char* nome;
    std::string payload;
    const char* regra;  // part of the message that names the rule broken
};

}  // namespace

// Accepts one static example and one dynamic payload field by field, then three variants by
// validity alone, two of them at the limit of a length.
TEST(LeitorBRCode, TakesTheCentralBanksExampleAndValidPayloadsOfBothKinds) {
    const std::string exemplo =
        "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
        "Tal6008BRASILIA62070503***63041D3D";
    const auto lido = LerBRCodeEmv(exemplo);
    EXPECT_TRUE(lido.Valido()) << lido.Erros();
    // The example has a key in subfield 01 of its account and no URL, so it must be read as
    // static.
    EXPECT_FALSE(lido.dinamico);
    EXPECT_EQ(lido.conta.at("01"), "123e4567-e12b-12d1-a456-426655440000");
    EXPECT_EQ(lido.campos.at("59"), "Fulano de Tal");
    EXPECT_EQ(lido.adicionais.at("05"), "***");

    const auto dinamico = LerBRCodeEmv(Montar(Dinamico()));
    EXPECT_TRUE(dinamico.Valido()) << dinamico.Erros();
    EXPECT_TRUE(dinamico.dinamico);
    // Turns the dynamic payload into a static one: field 01 goes, the URL gives way to a phone
    // key, and the txid may then be something other than ***.
    const std::string estatico =
        Montar(Com(Com(Com(Dinamico(), "01", ""), "26", Conta(EmvField("01", "+5534999990000"))), "62",
                   EmvField("05", "PED4711")));
    EXPECT_TRUE(testsupport::BRCodeValido(estatico));
    // Exactly 13 characters, the longest amount taken; the refused list has one of 14.
    EXPECT_TRUE(testsupport::BRCodeValido(Montar(Com(Dinamico(), "54", "9999999999.99"))));
    // Eight digits are the limit for the postal code, and nine are refused below.
    EXPECT_TRUE(testsupport::BRCodeValido(Montar(Com(Dinamico(), "61", "38064750"))));
}

TEST(LeitorBRCode, RefusesWhatAPayersBankWouldRefuse) {
    const std::string bom = Montar(Dinamico());
    std::string crcErrado = bom;
    // Changes the last digit to one that surely differs and is still a hex digit, so only the
    // checksum's value is wrong.
    crcErrado.back() = crcErrado.back() == '0' ? '1' : '0';
    // The last eight characters are "6304" and the four digits of the CRC, so this removes the
    // whole field.
    std::string semCrc = bom.substr(0, bom.size() - 8);
    Campos trocados = Dinamico();
    // Swapped before Montar computes the CRC, so the order of the fields is the only thing wrong.
    std::swap(trocados[0], trocados[1]);
    // A key account for the cases on a txid's length and characters. With the URL of Dinamico any
    // txid but *** would break the rule for dynamic codes instead.
    const std::string estatico = Conta(EmvField("01", "financeiro@vorla.com.br"));
    // Most cases change one thing in a valid payload. Those written by hand, with a field of
    // length 0 or a length of 30 before three characters, leave out other fields too, so more than
    // one error may be reported for them.
    const Recusa casos[] = {
        {"empty name", Montar(Com(Dinamico(), "59", "")), "campo obrigatório 59"},
        {"blank name", Montar(Com(Dinamico(), "59", "   ")), "59 (nome)"},
        {"name over 25", Montar(Com(Dinamico(), "59", std::string(26, 'A'))), "59 (nome)"},
        {"empty city", Montar(Com(Dinamico(), "60", "")), "campo obrigatório 60"},
        {"city over 15", Montar(Com(Dinamico(), "60", std::string(16, 'B'))), "60 (cidade)"},
        {"field of length 0", standin::EmvCrc("000201" + std::string("5900") + "6304"), "campo 59 vazio"},
        {"txid of a dynamic code", Montar(Com(Dinamico(), "62", EmvField("05", "TX0001"))), "deve ser ***"},
        {"txid over 25", Montar(Com(Com(Dinamico(), "26", estatico), "62", EmvField("05", std::string(32, 'A')))),
         "mais de 25"},
        {"txid with a hyphen", Montar(Com(Com(Dinamico(), "26", estatico), "62", EmvField("05", "PED-1"))),
         "só letras e dígitos"},
        {"no 62-05", Montar(Com(Dinamico(), "62", EmvField("07", "X"))), "62-05 ausente"},
        {"negative amount", Montar(Com(Dinamico(), "54", "-5.00")), "não é um valor"},
        {"zero amount", Montar(Com(Dinamico(), "54", "0.00")), "maior que zero"},
        {"amount over 13", Montar(Com(Dinamico(), "54", "12345678901.00")), "mais de 13"},
        {"postal code over 8", Montar(Com(Dinamico(), "61", "380647501")), "61 (CEP)"},
        {"wrong CRC", crcErrado, "CRC"},
        {"no CRC", semCrc, "campo obrigatório 63"},
        {"CRC not last", bom + EmvField("80", "X"), "último campo"},
        {"format indicator not first", Montar(trocados), "primeiro campo"},
        {"other currency", Montar(Com(Dinamico(), "53", "840")), "53 deve ser 986"},
        {"other country", Montar(Com(Dinamico(), "58", "PT")), "58 deve ser BR"},
        {"account of another scheme",
         Montar(Com(Dinamico(), "26", EmvField("00", "br.com.outro") + EmvField("25", "a/b"))), "br.gov.bcb.pix"},
        {"key and URL",
         Montar(Com(Dinamico(), "26", Conta(EmvField("01", "+5534999990000") + EmvField("25", "a.b/c")))),
         "só uma delas"},
        {"no key nor URL", Montar(Com(Dinamico(), "26", Conta(""))), "só uma delas"},
        {"not a key", Montar(Com(Dinamico(), "26", Conta(EmvField("01", "52998224724")))), "não é uma chave"},
        {"URL with its scheme", Montar(Com(Dinamico(), "26", Conta(EmvField("25", "https://pix.banco.example/qr/1")))),
         "com esquema"},
        {"URL with a blank", Montar(Com(Dinamico(), "26", Conta(EmvField("25", "pix.banco.example/qr/a b")))),
         "com espaço"},
        {"character outside ASCII", Montar(Com(Dinamico(), "60", "SÃO PAULO")), "fora do ASCII"},
        {"length that overruns", "000201" + std::string("5930ABC"), "mais curto"},
        {"reserved field", Montar(Com(Dinamico(), "70", "X")), "reservado"},
    };
    for (const auto& c : casos) {
        // Adds the case's name to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.nome);
        const auto lido = LerBRCodeEmv(c.payload);
        EXPECT_FALSE(lido.Valido()) << c.payload;
        // Being refused is not enough: the errors must name the expected rule, or a payload
        // refused for some other reason would pass unnoticed.
        EXPECT_NE(lido.Erros().find(c.regra), std::string::npos) << lido.Erros() << c.payload;
    }
}
