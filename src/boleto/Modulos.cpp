/*
 * Computes check digits by walking a text of digits, multiplying by position weights and reducing
 * the sum. The numeric functions do the work and most text versions only convert their results.
 * Characters are read through Digito, which raises on a non-digit.
 */
#include "boleto/Modulos.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace boleto {

namespace {

// Day numbers of 1997-10-07 (factor 0) and of 2025-02-22 (factor 1000 again).
constexpr double kBaseFator = 35710.0;
// The eve of this day still gives 45709 - 35710 = 9999; the day itself gives 1000. Any time of day
// is truncated away.
constexpr double kReinicioFator = 45710.0;

// Scans from the right meet the last byte of a UTF-8 character first, so the start is sought
// backwards.
[[noreturn]] void NaoNumerico(std::string_view texto, std::size_t i) {
    // The character as it stands, whole when it is a multi-byte one.
    while (i > 0 && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) --i;
    std::size_t n = 1;
    while (i + n < texto.size() && (static_cast<unsigned char>(texto[i + n]) & 0xC0) == 0x80) ++n;
    throw rtl::EConvertError("'" + std::string(texto.substr(i, n)) + "' is not a valid integer value");
}

inline int Digito(std::string_view texto, std::size_t i) {
    // Characters below '0' wrap to a huge unsigned value, so one comparison rejects both sides.
    const unsigned d = static_cast<unsigned char>(texto[i]) - '0';
    if (d > 9) NaoNumerico(texto, i);
    return static_cast<int>(d);
}

}  // namespace

int DigitoEm(std::string_view texto, std::size_t i) { return Digito(texto, i); }

std::string CalcularFatorVencimento(rtl::TDateTime data) {
    const long long fator = data >= kReinicioFator ? 1000 + static_cast<long long>(std::trunc(data - kReinicioFator))
                                                   : static_cast<long long>(std::trunc(data - kBaseFator));
    return std::to_string(fator);
}

// "261533" sums 6+3+1+1+3+2 = 16 and gives 4; an empty text gives 0.
int Modulo10(std::string_view texto) {
    // Digit sum of twice each digit.
    static constexpr int kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int soma = 0;
    bool dobra = true;
    for (std::size_t i = texto.size(); i-- > 0;) {
        const int d = Digito(texto, i);
        soma += dobra ? kDobro[d] : d;
        dobra = !dobra;
    }
    const int d = 10 - soma % 10;
    return d == 10 ? 0 : d;
}

int Modulo11Soma(std::string_view texto, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (std::size_t i = texto.size(); i-- > 0;) {
        soma += Digito(texto, i) * peso;
        // With a maximum of 9, the ninth digit from the right weighs 2 again.
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

int Modulo11Resto(std::string_view texto, int pesoMaximo) { return Modulo11Soma(texto, pesoMaximo) % 11; }

// "341" sums 1*2 + 4*3 + 3*4 = 26, remainder 4, digit 7.
int Modulo11(std::string_view texto, int pesoMaximo) {
    const int r = Modulo11Resto(texto, pesoMaximo);
    return r <= 1 ? 0 : 11 - r;
}

std::string CalcularModulo10(std::string_view texto) { return std::to_string(Modulo10(texto)); }

std::string CalcularModulo11(std::string_view texto, int pesoMaximo, bool resto) {
    return std::to_string(resto ? Modulo11Resto(texto, pesoMaximo) : Modulo11(texto, pesoMaximo));
}

std::string CalcularModulo11Peso9(std::string_view texto) { return std::to_string(Modulo11(texto, 9)); }

std::string CalcularModulo11Variante(std::string_view texto, int pesoMaximo, bool resto) {
    const int r = Modulo11Resto(texto, pesoMaximo);
    if (resto) return std::to_string(r);
    return std::to_string(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
}

std::string CalcularModulo10Ponderado(std::string_view texto) {
    static constexpr std::string_view kPesos = "019731973197319731973";
    if (texto.size() > kPesos.size()) throw rtl::EConvertError("'" + std::string(texto) + "' has more than 21 digits");
    int soma = 0;
    // The first digit weighs 0 but must still be a digit. "123" gives 0 + 2 + 27 = 29, so 9.
    for (std::size_t i = 0; i < texto.size(); ++i) soma += Digito(texto, i) * (kPesos[i] - '0');
    return std::to_string(soma % 10);
}

}  // namespace boleto
