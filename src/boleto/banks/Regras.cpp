/*
 * Implements the rules that several bank classes share, turning a title's fields into check
 * digits, barcode free fields and slip texts. Fields are fitted to fixed widths first and then
 * joined, so a digit depends on the exact widths and order used. LivreFA calls DigitoDA itself,
 * which keeps the digit in the barcode tied to that rule. No state is kept between calls, and the
 * last two functions report unsupported file operations by throwing.
 */
#include "boleto/banks/Regras.h"

#include "boleto/Tipos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::bancos {

std::string Aparado(std::string_view s) {
    // Bytes are compared as unsigned so that UTF-8 bytes above 127 are not taken for control
    // characters. A text of blanks only ends with b equal to e and gives an empty string.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

std::string_view Trecho(std::string_view s, std::size_t inicio, std::size_t n) {
    // inicio must be at least 1, since 0 would wrap. The prefix's byte length gives the cut point:
    // for "12345678", 3 and 6, skipping "12" leaves "345678".
    const std::string_view antes = PrimeirosCaracteres(s, inicio - 1);
    return PrimeirosCaracteres(s.substr(antes.size()), n);
}

// Padding keeps the leading zero, so 2005 gives "05".
std::string AnoCorrente2() { return Num(std::to_string(rtl::YearOf(rtl::Date()) % 100), 2); }

std::string DigitoDA(const TboTitulo& t) {
    std::string base;
    base.reserve(17);
    base.append(Num(Conta(t).CodigoAgencia, 4)).append(Num(t.Carteira, 3)).append(Num(t.NossoNumero, 10));
    return Texto(Modulo10(base));
}

// Expects a remainder from 0 to 10: 2 gives "9" and 10 gives "1". A remainder of 1 would give the
// two-character "10", hence the letter.
std::string DigitoPorResto(int r) { return r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r); }

std::string DigitoDB(const TboTitulo& t) {
    return DigitoPorResto(Modulo11Resto(Num(t.Carteira, 2) + Num(t.NossoNumero, 11), 7));
}

std::string LivreFA(const TboTitulo& t) {
    std::string r;
    r.reserve(25);
    r.append(Num(Conta(t).CodigoAgencia, 4))
        .append(Num(t.Carteira, 3))
        .append(Num(t.Cedente.CodigoConvenio, 7))
        .append(Num(t.NossoNumero, 10))
        .append(DigitoDA(t));
    return r;
}

std::string LivreFB(const TboTitulo& t) {
    std::string r;
    r.reserve(25);
    // 4 + 2 + 11 + 7 + 1 gives 25. push_back returns nothing, so it has to end the chain.
    r.append(Num(Conta(t).CodigoAgencia, 4))
        .append(Num(t.Carteira, 2))
        .append(Num(t.NossoNumero, 11))
        .append(Num(Conta(t).NumeroConta, 7))
        .push_back('0');
    return r;
}

// Used as a padding width, this fills short codes and leaves long ones whole: 5 characters give 7,
// 9 give 9.
int LarguraCedente(const TboTitulo& t) {
    const auto n = static_cast<int>(Caracteres(t.Cedente.CodigoCedente));
    return n > 7 ? n : 7;
}

std::string TextoTA(const TboTitulo& t) {
    return Num(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" +
           Num(t.Cedente.CodigoCedente, LarguraCedente(t)) + "-" + t.Cedente.DigitoCodigoCedente;
}

TextosBoleto TextosNossoNumero11(const TboTitulo& t, TextosBoleto x) {
    x.AgCod = Num(Conta(t).CodigoAgencia, 4) + "/" + Num(t.Cedente.CodigoCedente, LarguraCedente(t)) + "-" +
              t.Cedente.DigitoCodigoCedente;
    // An overlong number keeps its first 11 characters, where Num alone would keep the last.
    x.NN = Num(PrimeirosCaracteres(t.NossoNumero, 11), 11) + "-" + t.CalcularDigitoNossoNumero();
    x.Cart = Num(t.Carteira, 3);
    x.Esp = "DM";
    Uso7(t, x.Uso);
    return x;
}

void Uso7(const TboTitulo& t, std::string& uso) {
    // Blankness is tested on a trimmed copy, but the field is made from the stored text.
    if (!Aparado(Conta(t).UsoBanco).empty()) uso = Num(Conta(t).UsoBanco, 7);
}

void RemessaIndisponivel(std::string_view codigo, std::string_view nome) {
    throw rtl::Exception("Geração de arquivo remessa não está disponível para o banco " + std::string(codigo) + " - " +
                         std::string(nome));
}

void RetornoIndisponivel(std::string_view codigo, std::string_view nome) {
    throw rtl::Exception("Processamento de arquivo retorno não está disponível para o banco " + std::string(codigo) +
                         " - " + std::string(nome));
}

}  // namespace boleto::bancos
