#include "boleto/cnab/Registro.h"

#include "boleto/Campos.h"
#include "boleto/Tipos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <stdexcept>

namespace boleto::cnab {

namespace {

[[noreturn]] void FalhaDoLeiaute(const std::string& o_que, int inicio) {
    throw std::logic_error("Leiaute de arquivo com campo inválido na posição " + std::to_string(inicio) + ": " +
                           o_que);
}

// Whole cents of an amount, rounded half away from zero as the amount mask
// rounds, written with at least `largura` digits.
std::string Centavos(rtl::Currency valor, int largura) {
    std::int64_t raw = valor.Raw();
    const bool negativo = raw < 0;
    if (negativo) raw = -raw;
    std::int64_t centavos = raw / 100;
    if (raw % 100 >= 50) ++centavos;
    std::string digitos = std::to_string(centavos);
    if (static_cast<int>(digitos.size()) < largura)
        digitos.insert(0, static_cast<std::size_t>(largura) - digitos.size(), '0');
    return negativo ? "-" + digitos : digitos;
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
        case Formato::Num: r += AjustarCampo(Texto(c, o), w, false, '0'); return;
        case Formato::NumEsq: r += AjustarCampo(Texto(c, o), w, true, '0'); return;
        case Formato::AlfaDir: r += AjustarCampo(Texto(c, o), w, false, ' '); return;
        case Formato::Brancos: r.append(static_cast<std::size_t>(w), ' '); return;
        case Formato::Zeros: r.append(static_cast<std::size_t>(w), '0'); return;
        case Formato::DDMMYY: r += AjustarCampo(rtl::FormatDateTime("ddmmyy", Data(c, o)), w, false, '0'); return;
        case Formato::DDMMYYYY:
            r += AjustarCampo(rtl::FormatDateTime("ddmmyyyy", Data(c, o)), w, false, '0');
            return;
        case Formato::DDMMYYZeros:
        case Formato::DDMMYYYYZeros: {
            const rtl::TDateTime d = Data(c, o);
            if (d == 0) {
                r.append(static_cast<std::size_t>(w), '0');
            } else {
                const char* mascara = c.Forma == Formato::DDMMYYZeros ? "ddmmyy" : "ddmmyyyy";
                r += AjustarCampo(rtl::FormatDateTime(mascara, d), w, false, '0');
            }
            return;
        }
        case Formato::HHMMSS: r += AjustarCampo(rtl::FormatDateTime("hhnnss", Data(c, o)), w, false, '0'); return;
        case Formato::Valor: r += AjustarCampo(Centavos(Valor(c, o), w), w, false, '0'); return;
    }
    FalhaDoLeiaute("formato desconhecido", c.Inicio);
}

std::string Aparar(std::string_view s) { return rtl::Trim(s); }

bool SoZerosOuBrancos(std::string_view s) {
    if (s.empty()) return false;
    const char c0 = s.front();
    if (c0 != '0' && c0 != ' ') return false;
    for (char c : s)
        if (c != c0) return false;
    return true;
}

int Numero(std::string_view s) { return rtl::StrToInt(s); }

rtl::TDateTime LerData(std::string_view s, bool anoCurto) {
    const std::size_t a = anoCurto ? 2 : 4;
    if (s.size() != 4 + a) throw rtl::EConvertError("'" + std::string(s) + "' is not a valid date");
    const int dia = Numero(s.substr(0, 2));
    const int mes = Numero(s.substr(2, 2));
    int ano = Numero(s.substr(4, a));
    if (anoCurto) ano += ano > 69 ? 1900 : 2000;
    return rtl::EncodeDate(ano, mes, dia);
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

std::string MontarRegistro(std::span<const Campo> campos, int tamanho, const Origem& origem) {
    std::string r;
    r.reserve(static_cast<std::size_t>(tamanho));
    int proxima = 1;
    for (const Campo& c : campos) {
        if (c.Inicio != proxima || c.Largura <= 0) FalhaDoLeiaute("campos fora de sequência", c.Inicio);
        Acrescentar(r, c, origem);
        proxima += c.Largura;
    }
    if (proxima != tamanho + 1) FalhaDoLeiaute("o registro não termina na posição do seu tamanho", proxima);
    return r;
}

void LerRegistro(std::span<const Leitura> leituras, std::string_view linha, Destino destino) {
    for (const Leitura& l : leituras) {
        const std::string_view s = Posicoes(linha, l.Inicio, l.Largura);
        switch (l.Como) {
            case Conversao::Texto: Entregar<ParaTexto>(l, destino, std::string(s)); break;
            case Conversao::Aparado: Entregar<ParaTexto>(l, destino, Aparar(s)); break;
            case Conversao::Inteiro: Entregar<ParaInteiro>(l, destino, Numero(s)); break;
            case Conversao::InteiroAparado: Entregar<ParaInteiro>(l, destino, Numero(Aparar(s))); break;
            case Conversao::InteiroOpcional: {
                Entregar<ParaInteiro>(l, destino, Aparar(s).empty() ? 0 : Numero(s));
                break;
            }
            case Conversao::Centavos: Entregar<ParaValor>(l, destino, rtl::Currency(rtl::StrToInt64(s)) / 100); break;
            case Conversao::CentavosAparado:
                Entregar<ParaValor>(l, destino, rtl::Currency(rtl::StrToInt64(Aparar(s))) / 100);
                break;
            case Conversao::DDMMYY: Entregar<ParaData>(l, destino, LerData(s, true)); break;
            case Conversao::DDMMYYOpcional:
                Entregar<ParaData>(l, destino, SoZerosOuBrancos(s) ? 0.0 : LerData(s, true));
                break;
            case Conversao::DDMMYYYY: Entregar<ParaData>(l, destino, LerData(s, false)); break;
            case Conversao::DDMMYYYYOpcional:
                Entregar<ParaData>(l, destino, SoZerosOuBrancos(s) ? 0.0 : LerData(s, false));
                break;
        }
    }
}

}  // namespace boleto::cnab
