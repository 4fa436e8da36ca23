/*
 * Counts and cuts UTF-8 text by the bytes that start a character, and strips the punctuation of
 * postal codes.
 */
#include "boleto/Tipos.h"

namespace boleto {

std::size_t Caracteres(std::string_view texto) {
    std::size_t n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t visto = 0; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            // Stopping at the next starting byte keeps the last character whole: "ção" cut to 2
            // gives the four bytes of "çã".
            if (visto == n) break;
            ++visto;
        }
    }
    return texto.substr(0, i);
}

std::string SemPontuacaoDeCEP(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != '.' && c != '-') r.push_back(c);
    return r;
}

}  // namespace boleto
