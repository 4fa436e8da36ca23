#include "pix/BRCode.h"

#include <cstdio>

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

// One field: id, two-digit length, value.
std::string Campo(const char* id, const std::string& valor) {
    if (valor.size() > 99)
        throw ECindraPixException(std::string("Campo ") + id + " do BR Code excede 99 caracteres");
    char tamanho[3];
    std::snprintf(tamanho, sizeof tamanho, "%02zu", valor.size());
    return id + std::string(tamanho) + valor;
}

constexpr const char* kGUI = "br.gov.bcb.pix";

}  // namespace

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

std::string TCindraPIXQRCodeBase::Montar(const std::string& contaRecebedor, bool dinamico) const {
    char mcc[8];
    std::snprintf(mcc, sizeof mcc, "%04d", CodigoCategoriaComerciante);
    std::string p = Campo("00", "01");
    if (dinamico) p += Campo("01", "12");  // a payload of one charge: paid once
    p += Campo("26", contaRecebedor);
    p += Campo("52", mcc);
    p += Campo("53", "986");
    if (Valor != rtl::Currency()) p += Campo("54", TextoValorPix(Valor));
    p += Campo("58", "BR");
    p += Campo("59", Ascii(NomeRecebedor).substr(0, 25));
    p += Campo("60", Ascii(CidadeRecebedor).substr(0, 15));
    const std::string cep = OnlyNumbers(CEPRecebedor);
    if (!cep.empty()) p += Campo("61", cep);
    p += Campo("62", Campo("05", TxId.empty() ? "***" : Ascii(TxId)));
    p += "6304";
    return p + CalcularCRC16(p);
}

std::string TCindraPIXQRCodeDinamico::AsString() const {
    std::string url = Trim(URL);
    for (const char* esquema : {"https://", "http://"})
        if (LowerCase(url.substr(0, std::string(esquema).size())) == esquema) url.erase(0, std::string(esquema).size());
    return Montar(Campo("00", kGUI) + Campo("25", Ascii(url)), true);
}

std::string TCindraPIXQRCodeEstatico::AsString() const {
    const std::string chave = Ascii(Trim(ChavePix));
    std::string conta = Campo("00", kGUI) + Campo("01", chave);
    std::string info = Ascii(Trim(InfoAdicional));
    const size_t livre = conta.size() + 4 < 99 ? 99 - conta.size() - 4 : 0;
    if (info.size() > livre) info.resize(livre);
    if (!info.empty()) conta += Campo("02", info);
    return Montar(conta, false);
}

}  // namespace pix
