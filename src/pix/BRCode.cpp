/*
 * Builds the text of a Pix QR code as a chain of fields, closed by a checksum. The dynamic and
 * static variants check their own data and encode the account field, then Montar adds the
 * recipient, the amount and the fixed fields. Faults are gathered in one string along the way and
 * thrown together, so a caller learns of them in a single exception. Lengths are counted in bytes,
 * which is why names are reduced to plain ASCII first.
 */
#include "pix/BRCode.h"

#include <cstdio>
#include <regex>

#include "pix/PixExceptions.h"
#include "pix/PixUtils.h"
#include "pix/SchemaJson.h"

namespace pix {

namespace {

// Plain ASCII of a text: accents removed, anything else outside printable
// ASCII dropped.
std::string Ascii(const std::string& texto) {
    std::string out;
    for (char c : RemoverAcentos(texto))
        if (c >= 0x20 && c < 0x7F) out += c;
    return out;
}

// Where char is signed, a UTF-8 byte above 0x7F is negative and fails the first test; where it is
// unsigned, it fails the second.
bool AsciiImprimivel(const std::string& texto) {
    for (char c : texto)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

bool LetrasEDigitos(const std::string& texto) {
    for (char c : texto)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void Falta(std::string& erros, const std::string& mensagem) { erros += mensagem + "\r\n"; }

// One field: id, two-digit length, value. A value that does not fit two
// digits is a fault of the payload, collected with the others.
std::string Campo(const char* id, const std::string& valor, std::string& erros) {
    if (valor.size() > 99) {
        Falta(erros, std::string("Campo ") + id + " do BR Code excede 99 caracteres");
        return {};
    }
    char tamanho[3];
    // The value "BR" under id 58 becomes "5802BR"; the check above keeps the length to two digits,
    // which is what the buffer holds.
    std::snprintf(tamanho, sizeof tamanho, "%02zu", valor.size());
    return id + std::string(tamanho) + valor;
}

// The first `largura` characters of a plain text, without blanks left at the cut.
std::string Largura(const std::string& plano, size_t largura) { return Trim(plano.substr(0, largura)); }

constexpr const char* kGUI = "br.gov.bcb.pix";

}  // namespace

std::string TextoPlanoBRCode(const std::string& texto) { return Trim(Ascii(texto)); }

// Works bit by bit from the high bit, with polynomial 0x1021 and start value 0xFFFF; the mask
// keeps the wider unsigned to 16 bits. The result has four uppercase digits, zeros included: 0x1D
// gives "001D".
std::string CalcularCRC16(const std::string& data) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : data) {
        crc ^= static_cast<unsigned>(c) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", crc);
    return hex;
}

std::string TCindraPIXQRCodeBase::Montar(const std::string& contaRecebedor, bool dinamico, const std::string& txid,
                                         std::string errosConta) const {
    std::string erros;
    const std::string nome = Largura(TextoPlanoBRCode(NomeRecebedor), 25);
    const std::string cidade = Largura(TextoPlanoBRCode(CidadeRecebedor), 15);
    if (nome.empty()) Falta(erros, "Nome do Recebedor não informado");
    if (cidade.empty()) Falta(erros, "Cidade do Recebedor não informada");
    erros += errosConta;
    std::string valor;
    // Zero means that no amount was set, and field 54 is left out. An amount that is not zero but
    // comes out as "0.00" in text is refused like a negative one.
    if (Valor != rtl::Currency()) {
        valor = TextoValorPix(Valor);
        if (Valor < rtl::Currency() || valor == "0.00")
            Falta(erros, "Valor do BR Code deve ser maior que zero: " + valor);
        else if (valor.size() > 13) Falta(erros, "Valor do BR Code excede 13 caracteres: " + valor);
    }
    const std::string cep = OnlyNumbers(CEPRecebedor);
    if (cep.size() > 8) Falta(erros, "CEP do Recebedor excede 8 dígitos: " + cep);
    const int mcc = CodigoCategoriaComerciante;
    // Zero stands for no category and goes out as "0000".
    if (mcc != 0 && (mcc < 100 || mcc > 9999)) Falta(erros, "MCC fora da Faixa, 0100-9999");

    char textoMcc[8];
    std::snprintf(textoMcc, sizeof textoMcc, "%04d", mcc);
    std::string p = Campo("00", "01", erros);
    if (dinamico) p += Campo("01", "12", erros);  // a payload of one charge: paid once
    p += Campo("26", contaRecebedor, erros);
    p += Campo("52", textoMcc, erros);
    p += Campo("53", "986", erros);
    if (!valor.empty()) p += Campo("54", valor, erros);
    p += Campo("58", "BR", erros);
    p += Campo("59", nome, erros);
    p += Campo("60", cidade, erros);
    if (!cep.empty()) p += Campo("61", cep, erros);
    p += Campo("62", Campo("05", txid, erros), erros);
    if (!erros.empty()) throw ECindraPixException(erros);
    // The checksum covers its own id and length, so "6304" has to be appended before it is
    // calculated.
    p += "6304";
    return p + CalcularCRC16(p);
}

std::string TCindraPIXQRCodeDinamico::AsString() const {
    std::string erros;
    std::string url = Trim(URL);
    // The payer's bank reaches the location over HTTPS whatever is written:
    // a location given with another scheme is not the one it would reach.
    static const std::regex kEsquema("^[A-Za-z][A-Za-z0-9+.-]*://");
    const bool https = LowerCase(url.substr(0, 8)) == "https://";
    if (https) url.erase(0, 8);
    // The prefix is already gone here, so a scheme still found means another one was written; a
    // location without any scheme passes this test.
    if (!https && std::regex_search(url, kEsquema)) Falta(erros, "URL da location não usa HTTPS: " + url);
    else if (url.empty()) Falta(erros, "URL da location não informada");
    else if (url.find_first_of(" \t\r\n") != std::string::npos) Falta(erros, "URL da location contém espaços: " + url);
    else if (!AsciiImprimivel(url)) Falta(erros, "URL da location contém caracteres fora do ASCII: " + url);
    const std::string conta = erros.empty() ? Campo("00", kGUI, erros) + Campo("25", url, erros) : std::string();
    return Montar(conta, true, "***", erros);
}

std::string TCindraPIXQRCodeEstatico::AsString() const {
    std::string erros;
    const std::string chave = Ascii(Trim(ChavePix));
    if (chave.empty()) Falta(erros, "Chave Pix não informada");
    const std::string txid = Trim(TxId);
    if (txid.size() > 25) Falta(erros, "TXID do BR Code estático excede 25 caracteres: " + txid);
    else if (!txid.empty() && txid != "***" && !LetrasEDigitos(txid))
        Falta(erros, "TXID do BR Code estático aceita apenas letras e dígitos: " + txid);
    std::string conta = Campo("00", kGUI, erros) + Campo("01", chave, erros);
    std::string info = Ascii(Trim(InfoAdicional));
    // Field 02 spends 4 characters on id and length. With a 36-character key, conta has 18 + 40 =
    // 58, which leaves 99 - 58 - 4 = 37 for the text; more is cut without a fault. The comparison
    // keeps the unsigned subtraction from wrapping when nothing is left.
    const size_t livre = conta.size() + 4 < 99 ? 99 - conta.size() - 4 : 0;
    if (info.size() > livre) info.resize(livre);
    if (!info.empty()) conta += Campo("02", info, erros);
    return Montar(conta, false, txid.empty() ? "***" : txid, erros);
}

}  // namespace pix
