#include "boleto/cnab/Registro.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "boleto/Campos.h"
#include "boleto/Tipos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace boleto::cnab {

namespace {

[[noreturn]] void FalhaDoLeiaute(const std::string& o_que, int inicio) {
    throw std::logic_error("Leiaute de arquivo com campo inválido na posição " + std::to_string(inicio) + ": " + o_que);
}

std::string PosicoesDe(int inicio, int largura) {
    if (largura == 1) return "posição " + std::to_string(inicio);
    return "posições " + std::to_string(inicio) + "-" + std::to_string(inicio + largura - 1);
}

[[noreturn]] void Recusar(const Campo& c, const Origem& o, const std::string& problema) {
    std::string m =
        "Remessa recusada: " + std::string(c.Nome) + " (" + PosicoesDe(c.Inicio, c.Largura) + ") " + problema;
    if (c.Pertence == Dono::Titulo)
        m += " - Nosso número: " + o.Titulo.NossoNumero + " / Seu número: " + o.Titulo.SeuNumero;
    throw RemessaRecusada(m);
}

bool Recusa(Formato f) {
    switch (f) {
    case Formato::Num:
    case Formato::NumPontuado:
    case Formato::NumEsq:
    case Formato::DDMMYY:
    case Formato::DDMMYYZeros:
    case Formato::DDMMYYYY:
    case Formato::DDMMYYYYZeros:
    case Formato::Valor: return true;
    default: return false;
    }
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

// An amount in a refusal as the title holds it, to its ten-thousandth.
std::string ComoDado(rtl::Currency valor) { return rtl::FormatCurr("#,##0.00##", valor); }

// Whole cents of an amount, rounded half away from zero as the amount mask
// rounds, written with at least `largura` digits; a negative amount or one
// of more digits than the field is refused.
std::string Centavos(const Campo& c, const Origem& o, rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    if (raw < 0) Recusar(c, o, "com valor negativo: " + ComoDado(valor));
    std::int64_t centavos = raw / 100;
    if (raw % 100 >= 50) ++centavos;
    std::string digitos = std::to_string(centavos);
    const std::size_t largura = static_cast<std::size_t>(c.Largura);
    if (digitos.size() > largura)
        Recusar(c, o, "com valor acima de " + std::to_string(largura) + " dígitos: " + ComoDado(valor));
    digitos.insert(0, largura - digitos.size(), '0');
    return digitos;
}

// The digits of a numeric field, blanks around dropped and, for NumPontuado,
// the punctuation of a CPF or CNPJ; leading zeros beyond the width are no
// part of the number. Anything but digits, or more digits than the width, is
// refused.
std::string Numero(const Campo& c, const Origem& o, const std::string& dado) {
    const std::string aparado = rtl::Trim(dado);
    std::string digitos;
    for (char ch : aparado) {
        // Punctuation separates digits: a sign in front is no part of a CPF.
        if (c.Forma == Formato::NumPontuado && !digitos.empty() && (ch == '.' || ch == '-' || ch == '/')) continue;
        if (!Digito(ch)) Recusar(c, o, "não numérico: \"" + dado + "\"");
        digitos.push_back(ch);
    }
    const std::size_t largura = static_cast<std::size_t>(c.Largura);
    if (digitos.size() > largura) {
        const std::size_t zeros = std::min(digitos.find_first_not_of('0'), digitos.size());
        // A left-aligned field keeps its leading zeros: they are digits of it.
        if (c.Forma == Formato::NumEsq || digitos.size() - zeros > largura)
            Recusar(c, o, "com mais de " + std::to_string(largura) + " dígitos: \"" + dado + "\"");
        digitos.erase(0, digitos.size() - largura);
    }
    return digitos;
}

// A title's date that the field cannot leave out; the file's own date is
// written as the collection holds it.
rtl::TDateTime DataObrigatoria(const Campo& c, const Origem& o, rtl::TDateTime d) {
    if (d == 0 && c.Pertence == Dono::Titulo) Recusar(c, o, "sem data");
    return d;
}

// The date as the field writes it: a two-digit year is read back as 1970 to
// 2069, so another year would come back as a different date; four digits
// end at 9999. The file's own date is written as the collection holds it
// when it has none (0).
std::string TextoDaData(const Campo& c, const Origem& o, rtl::TDateTime d, bool anoCurto) {
    const int primeiro = anoCurto ? 1970 : 1;
    const int ultimo = anoCurto ? 2069 : 9999;
    const int ano = rtl::YearOf(d);
    if ((ano < primeiro || ano > ultimo) && !(d == 0 && c.Pertence == Dono::Arquivo))
        Recusar(c, o,
                "com data fora dos anos que o campo comporta (" + std::to_string(primeiro) + " a " +
                    std::to_string(ultimo) + "): " + rtl::FormatDateTime("dd/mm/yyyy", d));
    return AjustarCampo(rtl::FormatDateTime(anoCurto ? "ddmmyy" : "ddmmyyyy", d), c.Largura, false, '0');
}

std::string Texto(const Campo& c, const Origem& o) {
    if (const auto* f = std::get_if<TextoDe>(&c.De.de)) return (*f)(o);
    if (const auto* k = std::get_if<const char*>(&c.De.de)) return *k;
    FalhaDoLeiaute("o campo pede um texto", c.Inicio);
}

rtl::TDateTime Data(const Campo& c, const Origem& o) {
    if (const auto* f = std::get_if<DataDe>(&c.De.de)) return (*f)(o);
    FalhaDoLeiaute("o campo pede uma data", c.Inicio);
}

rtl::Currency Valor(const Campo& c, const Origem& o) {
    if (const auto* f = std::get_if<ValorDe>(&c.De.de)) return (*f)(o);
    FalhaDoLeiaute("o campo pede um valor", c.Inicio);
}

// Every field's text passes through the normaliser at its width.
void Acrescentar(std::string& r, const Campo& c, const Origem& o) {
    const int w = c.Largura;
    switch (c.Forma) {
    case Formato::Fixo: {
        const std::string k = Texto(c, o);
        if (static_cast<int>(Caracteres(k)) != w) FalhaDoLeiaute("constante de outra largura", c.Inicio);
        r += k;
        return;
    }
    case Formato::Alfa: r += AjustarCampo(Texto(c, o), w, true, ' '); return;
    case Formato::Num:
    case Formato::NumPontuado: r += AjustarCampo(Numero(c, o, Texto(c, o)), w, false, '0'); return;
    case Formato::NumEsq: r += AjustarCampo(Numero(c, o, Texto(c, o)), w, true, '0'); return;
    case Formato::AlfaDir: r += AjustarCampo(Texto(c, o), w, false, ' '); return;
    case Formato::Brancos: r.append(static_cast<std::size_t>(w), ' '); return;
    case Formato::Zeros: r.append(static_cast<std::size_t>(w), '0'); return;
    case Formato::DDMMYY: r += TextoDaData(c, o, DataObrigatoria(c, o, Data(c, o)), true); return;
    case Formato::DDMMYYYY: r += TextoDaData(c, o, DataObrigatoria(c, o, Data(c, o)), false); return;
    case Formato::DDMMYYZeros:
    case Formato::DDMMYYYYZeros: {
        const rtl::TDateTime d = Data(c, o);
        if (d == 0) r.append(static_cast<std::size_t>(w), '0');
        else r += TextoDaData(c, o, d, c.Forma == Formato::DDMMYYZeros);
        return;
    }
    case Formato::HHMMSS: r += AjustarCampo(rtl::FormatDateTime("hhnnss", Data(c, o)), w, false, '0'); return;
    case Formato::Valor: r += Centavos(c, o, Valor(c, o)); return;
    }
    FalhaDoLeiaute("formato desconhecido", c.Inicio);
}

std::string Aparar(std::string_view s) { return rtl::Trim(s); }

bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!Digito(c)) return false;
    return true;
}

bool SoZerosOuBrancos(std::string_view s) {
    if (s.empty()) return false;
    const char c0 = s.front();
    if (c0 != '0' && c0 != ' ') return false;
    for (char c : s)
        if (c != c0) return false;
    return true;
}

// Where a read refusal points: the line, the field and its positions.
struct Lugar {
    const Leitura& l;
    int numero;
};

[[noreturn]] void NaoConverte(const Lugar& onde, std::string_view texto, const char* oQueNaoE) {
    throw rtl::EConvertError("linha " + std::to_string(onde.numero) + ", " + onde.l.Nome + " (" +
                             PosicoesDe(onde.l.Inicio, onde.l.Largura) + "): \"" + std::string(texto) + "\" " +
                             oQueNaoE);
}

// A whole number written in digits only: no sign, no blank, no base prefix.
std::int64_t Numero(const Lugar& onde, std::string_view s) {
    if (!SoDigitos(s) || s.size() > 18) NaoConverte(onde, s, "não é um número");
    std::int64_t n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

int Inteiro(const Lugar& onde, std::string_view s) {
    const std::int64_t n = Numero(onde, s);
    if (n > std::numeric_limits<int>::max()) NaoConverte(onde, s, "não é um número desta grandeza");
    return static_cast<int>(n);
}

// An amount in whole cents: exact, whatever its width.
rtl::Currency Centavos(const Lugar& onde, std::string_view s) {
    const std::int64_t n = Numero(onde, s);
    if (n > std::numeric_limits<std::int64_t>::max() / 100) NaoConverte(onde, s, "não é um valor desta grandeza");
    return rtl::Currency::FromRaw(n * 100);
}

rtl::TDateTime LerData(const Lugar& onde, std::string_view s, bool anoCurto) {
    const std::size_t a = anoCurto ? 2 : 4;
    rtl::TDateTime d = 0;
    if (s.size() != 4 + a || !SoDigitos(s)) NaoConverte(onde, s, "não é uma data");
    const int dia = (s[0] - '0') * 10 + (s[1] - '0');
    const int mes = (s[2] - '0') * 10 + (s[3] - '0');
    int ano = 0;
    for (std::size_t i = 4; i < s.size(); ++i) ano = ano * 10 + (s[i] - '0');
    if (anoCurto) ano += ano > 69 ? 1900 : 2000;
    if (!rtl::TryEncodeDate(ano, mes, dia, d)) NaoConverte(onde, s, "não é uma data");
    return d;
}

template <class P, class V>
void Entregar(const Leitura& l, Destino& d, V valor) {
    const auto* p = std::get_if<P>(&l.Para.para);
    if (!p) FalhaDoLeiaute("o destino não recebe esta conversão", l.Inicio);
    (*p)(d, std::move(valor));
}

}  // namespace

std::string_view Posicoes(std::string_view linha, int inicio, int largura) {
    const std::string_view antes = PrimeirosCaracteres(linha, static_cast<std::size_t>(inicio - 1));
    return PrimeirosCaracteres(linha.substr(antes.size()), static_cast<std::size_t>(largura));
}

int Tamanho(std::string_view linha) { return static_cast<int>(Caracteres(linha)); }

void ConferirContagem(std::string_view linha, int numero, int inicio, int largura, const char* nome, int esperado,
                      const std::string& real) {
    const Leitura l{inicio, largura, Conversao::Inteiro, [](Destino&, int) {}, nome};
    const int n = Inteiro({l, numero}, Posicoes(linha, inicio, largura));
    if (n != esperado)
        throw rtl::Exception("linha " + std::to_string(numero) + ", " + nome + " (" + PosicoesDe(inicio, largura) +
                             "): " + std::to_string(n) + ", mas " + real);
}

std::string MontarRegistro(std::span<const Campo> campos, int tamanho, const Origem& origem) {
    std::string r;
    r.reserve(static_cast<std::size_t>(tamanho));
    int proxima = 1;
    for (const Campo& c : campos) {
        if (c.Inicio != proxima || c.Largura <= 0) FalhaDoLeiaute("campos fora de sequência", c.Inicio);
        if (Recusa(c.Forma) && !c.Nome) FalhaDoLeiaute("campo sem nome que possa recusar", c.Inicio);
        Acrescentar(r, c, origem);
        proxima += c.Largura;
    }
    if (proxima != tamanho + 1) FalhaDoLeiaute("o registro não termina na posição do seu tamanho", proxima);
    return r;
}

void LerRegistro(std::span<const Leitura> leituras, std::string_view linha, int numero, Destino destino) {
    for (const Leitura& l : leituras) {
        if (l.Como != Conversao::Texto && l.Como != Conversao::Aparado && !l.Nome)
            FalhaDoLeiaute("campo sem nome que possa recusar", l.Inicio);
        const Lugar onde{l, numero};
        const std::string_view s = Posicoes(linha, l.Inicio, l.Largura);
        switch (l.Como) {
        case Conversao::Texto: Entregar<ParaTexto>(l, destino, std::string(s)); break;
        case Conversao::Aparado: Entregar<ParaTexto>(l, destino, Aparar(s)); break;
        case Conversao::Inteiro: Entregar<ParaInteiro>(l, destino, Inteiro(onde, s)); break;
        case Conversao::InteiroAparado: {
            // The blanks around are the field's fill; the number itself is digits.
            const std::string aparado = Aparar(s);
            Entregar<ParaInteiro>(l, destino, aparado.empty() ? Inteiro(onde, s) : Inteiro(onde, aparado));
            break;
        }
        case Conversao::InteiroOpcional:
            Entregar<ParaInteiro>(l, destino, Aparar(s).empty() ? 0 : Inteiro(onde, s));
            break;
        case Conversao::Centavos: Entregar<ParaValor>(l, destino, Centavos(onde, s)); break;
        case Conversao::CentavosAparado: {
            const std::string aparado = Aparar(s);
            Entregar<ParaValor>(l, destino, aparado.empty() ? Centavos(onde, s) : Centavos(onde, aparado));
            break;
        }
        case Conversao::DDMMYY: Entregar<ParaData>(l, destino, LerData(onde, s, true)); break;
        case Conversao::DDMMYYOpcional:
            Entregar<ParaData>(l, destino, SoZerosOuBrancos(s) ? 0.0 : LerData(onde, s, true));
            break;
        case Conversao::DDMMYYYY: Entregar<ParaData>(l, destino, LerData(onde, s, false)); break;
        case Conversao::DDMMYYYYOpcional:
            Entregar<ParaData>(l, destino, SoZerosOuBrancos(s) ? 0.0 : LerData(onde, s, false));
            break;
        }
    }
}

}  // namespace boleto::cnab
