#include "pix/MascaraLog.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "pix/PixUtils.h"
#include "platform/rtl/Utf8.h"

namespace pix {

namespace {

constexpr auto npos = std::string::npos;

bool NomeSecreto(const std::string& name) {
    return name == "client_secret" || name == "access_token" || name == "refresh_token";
}

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t PularBrancos(const std::string& s, size_t i) {
    while (i < s.size() && Branco(s[i])) ++i;
    return i;
}

// Index after the closing quote of the JSON string that opens at `i`; npos
// when it is not closed. A backslash always takes the next character with it.
size_t FimDoTexto(const std::string& s, size_t i) {
    for (size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] == '\\') ++j;
        else if (s[j] == '"') return j + 1;
    }
    return npos;
}

// A JSON string's text with its escapes read; its raw text when it is not
// valid JSON.
std::string TextoJson(const std::string& literal) {
    try {
        return nlohmann::json::parse(literal).get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return literal.substr(1, literal.size() - 2);
    }
}

// Index after the JSON value that begins at `i`: a string, an object or an
// array (brackets counted, strings skipped), or a bare scalar. Unclosed
// values run to the end of the text.
size_t FimDoValor(const std::string& s, size_t i) {
    if (i >= s.size()) return i;
    if (s[i] == '"') {
        const size_t fim = FimDoTexto(s, i);
        return fim == npos ? s.size() : fim;
    }
    if (s[i] == '{' || s[i] == '[') {
        int depth = 0;
        for (size_t j = i; j < s.size(); ++j) {
            if (s[j] == '"') {
                const size_t fim = FimDoTexto(s, j);
                if (fim == npos) return s.size();
                j = fim - 1;
            } else if (s[j] == '{' || s[j] == '[') {
                ++depth;
            } else if ((s[j] == '}' || s[j] == ']') && --depth == 0) {
                return j + 1;
            }
        }
        return s.size();
    }
    size_t j = i;
    while (j < s.size() && !Branco(s[j]) && s[j] != ',' && s[j] != '}' && s[j] != ']') ++j;
    return j;
}

// Members named like a secret keep their name and lose their value; names are
// compared with their escapes read, so "access\u005ftoken" is caught too.
std::string MascararMembrosJson(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '"') {
            out += s[i++];
            continue;
        }
        const size_t fim = FimDoTexto(s, i);
        if (fim == npos) {
            out.append(s, i, npos);
            break;
        }
        out.append(s, i, fim - i);
        const size_t colon = PularBrancos(s, fim);
        if (colon >= s.size() || s[colon] != ':' || !NomeSecreto(TextoJson(s.substr(i, fim - i)))) {
            i = fim;
            continue;
        }
        const size_t valor = PularBrancos(s, colon + 1);
        out.append(s, fim, valor - fim);
        const size_t fimValor = FimDoValor(s, valor);
        // A string or a container becomes a string, so that what follows it
        // cannot run into the mask; a bare scalar stays bare.
        if (fimValor > valor && s[valor] == '"')
            out += '"' + MascararSegredo("x") + (FimDoTexto(s, valor) == npos ? "" : "\"");
        else if (fimValor > valor && (s[valor] == '{' || s[valor] == '[')) out += '"' + MascararSegredo("x") + '"';
        else if (fimValor > valor) out += MascararSegredo("x");
        i = fimValor;
    }
    return out;
}

// Form fields (name=value between "&", after "?" or at the start) named like
// a secret lose their value. A value ends where a form value cannot go on
// unencoded: "&", a quote, a backslash or a blank.
std::string MascararCamposForm(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const bool inicio = i == 0 || s[i - 1] == '&' || s[i - 1] == '?';
        const size_t igual = inicio && s[i] != '?' ? s.find_first_of("=&", i) : npos;
        if (igual == npos || s[igual] != '=') {
            out += s[i++];
            continue;
        }
        const std::string nome = s.substr(i, igual - i);
        out.append(s, i, igual + 1 - i);
        i = igual + 1;
        if (!NomeSecreto(nome) && !NomeSecreto(DecodeURL(nome))) continue;
        size_t fim = i;
        while (fim < s.size() && s[fim] != '&' && s[fim] != '"' && s[fim] != '\\' && !Branco(s[fim])) ++fim;
        if (fim > i) out += MascararSegredo("x");
        i = fim;
    }
    return out;
}

// A reading of a text: its bytes with some escapes read, and where each
// byte came from in the original text. Kept as pieces, so that a long answer
// costs a few entries more than its bytes: a literal piece copies the
// original one byte a byte, any other was read from its whole span.
class Leitura {
public:
    explicit Leitura(const std::string& texto) : bytes(texto) {
        if (!texto.empty()) pedacos.push_back({0, 0, texto.size(), true});
    }
    Leitura() = default;

    std::string bytes;

    // The span of the original text that byte `k` was read from.
    std::pair<size_t, size_t> Origem(size_t k) const {
        const auto p = std::prev(
            std::upper_bound(pedacos.begin(), pedacos.end(), k, [](size_t v, const Pedaco& q) { return v < q.saida; }));
        if (p->literal) return {p->de + (k - p->saida), p->de + (k - p->saida) + 1};
        return {p->de, p->ate};
    }

    // Byte `i` of `pai` as it is.
    void Copiar(const Leitura& pai, size_t i) {
        const auto [de, ate] = pai.Origem(i);
        Pedaco* ultimo = pedacos.empty() ? nullptr : &pedacos.back();
        const bool literal = ate - de == 1;
        if (ultimo && literal && ultimo->literal && ultimo->de + (bytes.size() - ultimo->saida) == de) {
            bytes += pai.bytes[i];
            return;
        }
        if (ultimo && !literal && !ultimo->literal && ultimo->de == de && ultimo->ate == ate) {
            bytes += pai.bytes[i];
            return;
        }
        pedacos.push_back({bytes.size(), de, ate, literal});
        bytes += pai.bytes[i];
    }

    // Bytes [i, j) of `pai` read as `lidos`.
    void Ler(const Leitura& pai, size_t i, size_t j, const std::string& lidos) {
        if (lidos.empty()) return;
        pedacos.push_back({bytes.size(), pai.Origem(i).first, pai.Origem(j - 1).second, false});
        bytes += lidos;
    }

private:
    struct Pedaco {
        size_t saida;  // the first byte of the reading that belongs to it
        size_t de, ate;
        bool literal;
    };
    std::vector<Pedaco> pedacos;
};

int Hex(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

int Hex4(const std::string& s, size_t i) {
    if (i + 4 > s.size()) return -1;
    int v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const int d = Hex(s[k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

std::string Utf8(char32_t cp) {
    std::string out;
    rtl::utf8::append(out, cp);
    return out;
}

// Every JSON escape read ("\u0073" is "s", "\/" is "/"); anything that is
// not a complete escape stays as it is.
Leitura LerEscapesJson(const Leitura& pai) {
    const std::string& s = pai.bytes;
    Leitura t;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            t.Copiar(pai, i++);
            continue;
        }
        static const std::string kSimples = "\"\\/bfnrt", kLidos = "\"\\/\b\f\n\r\t";
        if (const size_t k = kSimples.find(s[i + 1]); k != npos) {
            t.Ler(pai, i, i + 2, std::string(1, kLidos[k]));
            i += 2;
            continue;
        }
        const int cp = s[i + 1] == 'u' ? Hex4(s, i + 2) : -1;
        if (cp >= 0 && (cp < 0xD800 || cp > 0xDFFF)) {
            t.Ler(pai, i, i + 6, Utf8(static_cast<char32_t>(cp)));
            i += 6;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 7 < s.size() && s[i + 6] == '\\' && s[i + 7] == 'u') {
            const int baixo = Hex4(s, i + 8);
            if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
                t.Ler(pai, i, i + 12,
                      Utf8(0x10000 + ((static_cast<char32_t>(cp) - 0xD800) << 10) +
                           (static_cast<char32_t>(baixo) - 0xDC00)));
                i += 12;
                continue;
            }
        }
        t.Copiar(pai, i++);  // no escape: the backslash as it is
    }
    return t;
}

// Every "%XX" read as its byte, in either case; with `mais` a "+" is read as
// a blank too, as a form writes it.
Leitura LerPercentuais(const Leitura& pai, bool mais) {
    const std::string& s = pai.bytes;
    Leitura t;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            t.Ler(pai, i, i + 3, std::string(1, static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]))));
            i += 3;
        } else if (mais && s[i] == '+') {
            t.Ler(pai, i, i + 1, " ");
            ++i;
        } else {
            t.Copiar(pai, i++);
        }
    }
    return t;
}

// The spans of the original text where a needle stands in this reading, or
// in the readings of it with one more layer of escapes read: JSON escapes,
// percent-encoding, a form's "+". Three layers reach a secret escaped twice
// and percent-encoded inside.
void Procurar(const Leitura& leitura, const std::vector<std::string>& agulhas, int camadas,
              std::vector<std::pair<size_t, size_t>>& trechos) {
    for (const auto& agulha : agulhas)
        for (size_t at = leitura.bytes.find(agulha); at != npos; at = leitura.bytes.find(agulha, at + 1))
            trechos.emplace_back(leitura.Origem(at).first, leitura.Origem(at + agulha.size() - 1).second);
    if (camadas == 0) return;
    if (leitura.bytes.find('\\') != npos) Procurar(LerEscapesJson(leitura), agulhas, camadas - 1, trechos);
    if (leitura.bytes.find('%') != npos) Procurar(LerPercentuais(leitura, false), agulhas, camadas - 1, trechos);
    if (leitura.bytes.find('+') != npos) Procurar(LerPercentuais(leitura, true), agulhas, camadas - 1, trechos);
}

}  // namespace

std::string MascararSegredo(const std::string& secret) { return secret.empty() ? secret : "********"; }

std::string MascararCabecalhos(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        if (!out.empty()) out += "\r\n";
        const std::string name = LowerCase(Trim(line.substr(0, line.find(':'))));
        if (name == "authorization" || name == "x-sandbox-token" || name == "proxy-authorization")
            out += line.substr(0, line.find(':') + 1) + " " + MascararSegredo("x");
        else out += line;
    }
    return out;
}

std::string MascararCorpo(const std::string& body) { return MascararCamposForm(MascararMembrosJson(body)); }

std::string MascararValores(const std::string& text, const std::vector<std::string>& segredos) {
    // A secret as it is held (UTF-8), and as the bytes of the ANSI code page
    // that the client's own percent-encoding writes.
    std::vector<std::string> agulhas;
    for (const auto& segredo : segredos) {
        if (segredo.empty()) continue;
        agulhas.push_back(segredo);
        if (const std::string ansi = Utf8ToAnsi(segredo); ansi != segredo) agulhas.push_back(ansi);
    }
    std::vector<std::pair<size_t, size_t>> trechos;
    if (!agulhas.empty()) Procurar(Leitura(text), agulhas, 3, trechos);
    if (trechos.empty()) return text;
    std::sort(trechos.begin(), trechos.end());
    std::string out;
    size_t pos = 0;
    for (const auto& [inicio, fim] : trechos) {
        if (fim <= pos) continue;  // inside one already masked
        if (inicio >= pos) {
            out.append(text, pos, inicio - pos);
            out += MascararSegredo("x");
        }
        pos = fim;
    }
    out.append(text, pos, npos);
    return out;
}

}  // namespace pix
