/*
 * Fills a title with demo data and checks printed codes without the library's own check-digit
 * routines. Preencher sets the account and numbering first, then the bank's use, due date and
 * value. DigitoGeralConfere weighs the 44-digit code by itself, while LinhaConfere proves the
 * three field digits with Mod10 and then rebuilds the code from the line.
 */
#include "SlipFixture.h"

#include <cctype>

#include "server/demo/DemoSlips.h"

namespace slips {

void Preencher(boleto::TboTitulo& t, const std::string& banco) {
    demo::ContaCobranca(t, banco);
    demo::Numeracao(t);
    t.Cedente.ContaBancaria.UsoBanco = " XY ";  // trimmed on the slip
    t.DataVencimento = rtl::EncodeDate(2025, 3, 10);
    t.ValorDocumento = rtl::Currency::FromRaw(12345600);
}

bool DigitoGeralConfere(const std::string& codigo) {
    if (codigo.size() != 44) return false;
    for (char c : codigo)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        // Index 4 is the check digit itself. The weight does not advance here, so index 3 takes
        // the next one.
        if (i == 4) continue;
        soma += (codigo[static_cast<std::size_t>(i)] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int dac = 11 - soma % 11;
    if (dac == 0 || dac == 10 || dac == 11) dac = 1;
    return codigo[4] - '0' == dac;
}

namespace {

int Mod10(const std::string& s) {
    int soma = 0;
    bool dobra = true;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        // Subtracting 9 adds the product's two digits: 8 * 2 = 16 gives 7, as 1 + 6 does.
        int v = (*it - '0') * (dobra ? 2 : 1);
        soma += v > 9 ? v - 9 : v;
        dobra = !dobra;
    }
    return (10 - soma % 10) % 10;
}

}  // namespace

bool LinhaConfere(const std::string& linha, const std::string& codigo) {
    // "AAAAA.BBBBC CCCCC.DDDDDE FFFFF.GGGGGH K UUUUVVVVVVVVVV"
    if (linha.size() != 54 || codigo.size() != 44) return false;
    std::string soDigitos;
    for (char c : linha)
        if (std::isdigit(static_cast<unsigned char>(c))) soDigitos.push_back(c);
    if (soDigitos.size() != 47) return false;
    const std::string c1 = soDigitos.substr(0, 9), c2 = soDigitos.substr(10, 10), c3 = soDigitos.substr(21, 10);
    if (Mod10(c1) != soDigitos[9] - '0' || Mod10(c2) != soDigitos[20] - '0' || Mod10(c3) != soDigitos[31] - '0')
        return false;
    // The line moves the general digit, factor and value behind the three fields; this puts them
    // back after the first four digits.
    const std::string reconstruido =
        c1.substr(0, 4) + soDigitos.substr(32, 1) + soDigitos.substr(33, 14) + c1.substr(4) + c2 + c3;
    return reconstruido == codigo;
}

}  // namespace slips
