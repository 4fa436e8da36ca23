/*
 * Splits a payload into id, length and value fields, then checks them against the rules and
 * gathers a message for each one found broken, so a single run can show several faults. LerCampos
 * does the splitting for the whole payload and again for the values of 26 and 62; it fills a map
 * for lookup by id and a list that keeps the order. A fault in the structure ends the reading of
 * that text, while a wrong value only adds a message. Field 26 is read before 62 because it sets
 * dinamico, which the check of 62-05 needs. BRCodeValido wraps the result for gtest.
 */
#include "support/LeitorBRCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <regex>

namespace testsupport {

namespace {

// CRC16-CCITT (polynomial 0x1021, start 0xFFFF, no reflection), by table.
std::uint16_t Crc16(const std::string& data) {
    // Built on the first call and kept. Entry i is the remainder after byte i has passed through
    // eight shifts: for i = 1, 0x0100 becomes 0x8000 after seven, and the eighth drops the top bit
    // and leaves 0x1021. Bits above the sixteenth pile up in v and are cut off by the cast.
    static const std::array<std::uint16_t, 256> tabela = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned v = i << 8;
            for (int b = 0; b < 8; ++b) v = (v & 0x8000) ? (v << 1) ^ 0x1021 : v << 1;
            t[i] = static_cast<std::uint16_t>(v);
        }
        return t;
    }();
    std::uint16_t crc = 0xFFFF;
    for (unsigned char c : data) crc = static_cast<std::uint16_t>((crc << 8) ^ tabela[((crc >> 8) ^ c) & 0xFF]);
    return crc;
}

bool SoDigitos(const std::string& s) {
    // An empty text has no digits and fails. The unsigned char parameter matters, since isdigit is
    // undefined for negative values other than EOF.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool SoLetrasEDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool Branco(const std::string& s) {
    // True for an empty text as well, which lets the checks of 59 and 60 catch empty and blank
    // values with one call.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

// Fields of `texto` into `campos`, in the order read; false when the text is
// not a sequence of fields.
bool LerCampos(const std::string& texto, const std::string& onde, std::map<std::string, std::string>& campos,
               std::vector<std::string>& ordem, std::vector<std::string>& erros) {
    // Positions in the messages count from the start of `texto`, so inside 26 or 62 they are
    // relative to that field's value; `onde` tells which one. An empty text gives true and no
    // fields. After a false return, the fields read up to then stay in `campos`.
    size_t i = 0;
    while (i < texto.size()) {
        if (i + 4 > texto.size()) {
            erros.push_back(onde + "campo cortado na posição " + std::to_string(i));
            return false;
        }
        const std::string id = texto.substr(i, 2), tamanho = texto.substr(i + 2, 2);
        if (!SoDigitos(id) || !SoDigitos(tamanho)) {
            erros.push_back(onde + "id ou tamanho não numérico na posição " + std::to_string(i));
            return false;
        }
        // Both characters are known to be digits here, so stoi cannot throw and n is from 0 to 99.
        const size_t n = static_cast<size_t>(std::stoi(tamanho));
        // An empty or repeated field is reported but does not stop the reading, because the start
        // of the next field is still known.
        if (n == 0) erros.push_back(onde + "campo " + id + " vazio");
        if (i + 4 + n > texto.size()) {
            erros.push_back(onde + "campo " + id + " mais curto que o seu tamanho");
            return false;
        }
        if (campos.count(id)) erros.push_back(onde + "campo " + id + " repetido");
        // The last of two fields with the same id wins in the map, while `ordem` lists both.
        campos[id] = texto.substr(i + 4, n);
        ordem.push_back(id);
        // Two characters of id, two of length, then the value: "000201" is id 00, length 2, value
        // "01", and the next field starts at 6.
        i += 4 + n;
    }
    return true;
}

bool ValidaCpf(const std::string& d) {
    // Eleven equal digits are refused on their own, because such numbers can satisfy the check
    // digits.
    if (d.size() != 11 || !SoDigitos(d) || d.find_first_not_of(d[0]) == std::string::npos) return false;
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        // The weights fall from n + 1 to 2. For 111444777 they run from 10 to 2 and the sum is
        // 162; 1620 % 11 is 3, the tenth digit. The second round takes that digit in, with weights
        // from 11. The last % 10 turns a remainder of 10 into 0.
        for (int i = 0; i < n; ++i) soma += (d[i] - '0') * (n + 1 - i);
        const int dv = (soma * 10) % 11 % 10;
        if (dv != d[n] - '0') return false;
    }
    return true;
}

bool ValidaCnpj(const std::string& d) {
    if (d.size() != 14 || !SoDigitos(d) || d.find_first_not_of(d[0]) == std::string::npos) return false;
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int n = 12; n <= 13; ++n) {
        int soma = 0;
        // One table serves both digits: the first round skips the leading 6 and starts at 5, the
        // second uses all thirteen weights. For 112223330001 the sum is 102, the remainder 3 and
        // the digit 11 - 3 = 8.
        for (int i = 0; i < n; ++i) soma += (d[i] - '0') * pesos[i + 13 - n];
        const int resto = soma % 11;
        if ((resto < 2 ? 0 : 11 - resto) != d[n] - '0') return false;
    }
    return true;
}

// A PIX key: e-mail, CPF, CNPJ, phone "+55" with area code, or a random key.
bool ChaveValida(const std::string& k) {
    // regex_match must cover the whole key, so extra text around a valid one fails. CPF and CNPJ
    // are taken as bare digits, without dots, slash or hyphen.
    static const std::regex email(R"([^@\s]+@[^@\s]+\.[^@\s]+)");
    // After +55 come a two-digit area code that does not start with 0 and a number of 8 or 9
    // digits.
    static const std::regex telefone(R"(\+55[1-9][0-9][0-9]{8,9})");
    static const std::regex aleatoria(R"([0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12})");
    return std::regex_match(k, email) || std::regex_match(k, telefone) || ValidaCpf(k) || ValidaCnpj(k) ||
           std::regex_match(k, aleatoria);
}

}  // namespace

std::string LeituraBRCode::Erros() const {
    std::string out;
    for (const auto& e : erros) out += e + "\n";
    return out;
}

LeituraBRCode LerBRCodeEmv(const std::string& p) {
    LeituraBRCode l;
    auto& erros = l.erros;
    // Runs before the split and stops at the first bad byte. An accented letter in UTF-8 is
    // refused here, as its bytes are above 0x7E.
    for (size_t i = 0; i < p.size(); ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x20 || c > 0x7E) {
            erros.push_back("caractere fora do ASCII imprimível na posição " + std::to_string(i));
            return l;
        }
    }
    std::vector<std::string> ordem;
    if (!LerCampos(p, "", l.campos, ordem, erros)) return l;
    if (ordem.empty()) {
        erros.push_back("payload vazio");
        return l;
    }
    auto tem = [&](const char* id) { return l.campos.count(id) > 0; };
    // Gives an empty text for an absent field, so the rules below test `tem` first and an absent
    // optional field breaks none of them.
    auto valor = [&](const char* id) { return tem(id) ? l.campos.at(id) : std::string(); };

    for (const char* id : {"00", "26", "52", "53", "58", "59", "60", "62", "63"})
        if (!tem(id)) erros.push_back(std::string("campo obrigatório ") + id + " ausente");
    // Walks the list rather than the map, so a reserved id that is repeated is reported each time.
    for (const auto& id : ordem) {
        const int n = std::stoi(id);
        if (n >= 65 && n <= 79) erros.push_back("campo " + id + " reservado");
    }

    if (ordem.front() != "00") erros.push_back("o primeiro campo não é 00");
    if (tem("00") && valor("00") != "01") erros.push_back("00 deve ser 01, é " + valor("00"));
    if (tem("01") && valor("01") != "11" && valor("01") != "12")
        erros.push_back("01 deve ser 11 ou 12, é " + valor("01"));

    // CRC: the last field, four upper-case hexadecimal digits over all that precedes them.
    if (ordem.back() != "63") erros.push_back("o último campo não é 63");
    if (tem("63")) {
        char esperado[5];
        // The sum covers the id and length of field 63 itself ("6304") and leaves out its four
        // digits. %04X keeps leading zeros and gives capitals, so a CRC in lower case does not
        // match.
        std::snprintf(esperado, sizeof esperado, "%04X", Crc16(p.substr(0, p.size() >= 4 ? p.size() - 4 : 0)));
        if (valor("63") != esperado) erros.push_back("CRC " + valor("63") + " errado, o certo é " + esperado);
    }

    if (tem("26")) {
        std::vector<std::string> sub;
        // When the sub-fields cannot be split, the rules of 26 are skipped and dinamico stays
        // false.
        if (LerCampos(valor("26"), "26: ", l.conta, sub, erros)) {
            std::string gui = l.conta.count("00") ? l.conta["00"] : "";
            std::transform(gui.begin(), gui.end(), gui.begin(), [](unsigned char c) { return std::tolower(c); });
            // The identifier was lowered first, so its case does not matter, but its place does:
            // it must be the first sub-field.
            if (sub.empty() || sub.front() != "00" || gui != "br.gov.bcb.pix")
                erros.push_back("26-00 deve abrir a conta com br.gov.bcb.pix");
            for (const auto& id : sub)
                if (id != "00" && id != "01" && id != "02" && id != "03" && id != "25")
                    erros.push_back("26-" + id + " desconhecido");
            const bool chave = l.conta.count("01") > 0, url = l.conta.count("25") > 0;
            l.dinamico = url;
            // Equal flags mean that both are there or neither is, and either case gives this one
            // message.
            if (chave == url) erros.push_back("26 deve ter a chave (01) ou a URL (25), só uma delas");
            if (chave) {
                const std::string& k = l.conta["01"];
                if (k.size() > 77) erros.push_back("26-01 com mais de 77 caracteres");
                if (!ChaveValida(k)) erros.push_back("26-01 não é uma chave PIX: " + k);
            }
            if (url) {
                const std::string& u = l.conta["25"];
                if (u.size() > 77) erros.push_back("26-25 com mais de 77 caracteres");
                if (u.find("://") != std::string::npos) erros.push_back("26-25 com esquema: " + u);
                if (u.find(' ') != std::string::npos) erros.push_back("26-25 com espaço: " + u);
                // For an empty URL, find already gives npos, so front() is not reached.
                if (u.find('/') == std::string::npos || u.front() == '/')
                    erros.push_back("26-25 sem host e caminho: " + u);
                if (l.conta.count("02")) erros.push_back("26-02 só num código estático");
            }
        }
    }

    if (tem("52") && !(valor("52").size() == 4 && SoDigitos(valor("52")))) erros.push_back("52 deve ter 4 dígitos");
    if (tem("53") && valor("53") != "986") erros.push_back("53 deve ser 986");
    if (tem("54")) {
        static const std::regex formato(R"([0-9]+(\.[0-9]{1,2})?)");
        const std::string v = valor("54");
        if (v.size() > 13) erros.push_back("54 com mais de 13 caracteres");
        // Takes 10, 10.5 and 10.50, but not 10,50 or .50. stod runs only on a text that matched;
        // it then refuses 0.00.
        if (!std::regex_match(v, formato)) erros.push_back("54 não é um valor: " + v);
        else if (std::stod(v) <= 0) erros.push_back("54 deve ser maior que zero: " + v);
    }
    if (tem("58") && valor("58") != "BR") erros.push_back("58 deve ser BR");
    if (tem("59") && (valor("59").size() > 25 || Branco(valor("59"))))
        erros.push_back("59 (nome) deve ter de 1 a 25 caracteres: '" + valor("59") + "'");
    if (tem("60") && (valor("60").size() > 15 || Branco(valor("60"))))
        erros.push_back("60 (cidade) deve ter de 1 a 15 caracteres: '" + valor("60") + "'");
    if (tem("61") && !(SoDigitos(valor("61")) && valor("61").size() <= 8))
        erros.push_back("61 (CEP) deve ter até 8 dígitos: " + valor("61"));

    if (tem("62")) {
        std::vector<std::string> sub;
        if (LerCampos(valor("62"), "62: ", l.adicionais, sub, erros)) {
            if (!l.adicionais.count("05")) {
                erros.push_back("62-05 ausente");
            } else {
                const std::string& txid = l.adicionais["05"];
                if (txid.size() > 25) erros.push_back("62-05 com mais de 25 caracteres: " + txid);
                // "***" is let through before the check for letters and digits, which it would
                // fail.
                if (txid != "***" && !SoLetrasEDigitos(txid))
                    erros.push_back("62-05 deve ter só letras e dígitos, ou ***: " + txid);
                if (l.dinamico && txid != "***") erros.push_back("62-05 de um código dinâmico deve ser ***: " + txid);
            }
        }
    }
    return l;
}

::testing::AssertionResult BRCodeValido(const std::string& payload) {
    const LeituraBRCode l = LerBRCodeEmv(payload);
    // The payload goes with a success too, so that a failing EXPECT_FALSE shows which one was
    // accepted.
    if (l.Valido()) return ::testing::AssertionSuccess() << payload;
    return ::testing::AssertionFailure() << l.Erros() << "in " << payload;
}

}  // namespace testsupport
