#include "pix/MascaraLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

// The text with every JSON escape read ("\u0073" is "s", "\/" is "/"), and
// for each byte of it the span of the text it was read from. Anything that
// is not a complete escape stays as it is.
struct TextoLido {
    std::string bytes;
    std::vector<size_t> de, ate;
    void Por(const std::string& b, size_t inicio, size_t fim) {
        for (char c : b) {
            bytes += c;
            de.push_back(inicio);
            ate.push_back(fim);
        }
    }
};

int Hex4(const std::string& s, size_t i) {
    if (i + 4 > s.size()) return -1;
    int v = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const char c = s[k];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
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

TextoLido LerEscapes(const std::string& s) {
    TextoLido t;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            t.Por(std::string(1, s[i]), i, i + 1);
            ++i;
            continue;
        }
        static const std::string kSimples = "\"\\/bfnrt", kLidos = "\"\\/\b\f\n\r\t";
        if (const size_t k = kSimples.find(s[i + 1]); k != npos) {
            t.Por(std::string(1, kLidos[k]), i, i + 2);
            i += 2;
            continue;
        }
        const int cp = s[i + 1] == 'u' ? Hex4(s, i + 2) : -1;
        if (cp >= 0 && (cp < 0xD800 || cp > 0xDFFF)) {
            t.Por(Utf8(static_cast<char32_t>(cp)), i, i + 6);
            i += 6;
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 7 < s.size() && s[i + 6] == '\\' && s[i + 7] == 'u') {
            const int baixo = Hex4(s, i + 8);
            if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
                t.Por(Utf8(0x10000 + ((static_cast<char32_t>(cp) - 0xD800) << 10) +
                           (static_cast<char32_t>(baixo) - 0xDC00)),
                      i, i + 12);
                i += 12;
                continue;
            }
        }
        t.Por(std::string(1, s[i]), i, i + 1);  // no escape: the backslash as it is
        ++i;
    }
    return t;
}

// Secrets written with escapes of any character, found in the text as read
// and masked over the whole span they were written in.
std::string MascararEscapados(const std::string& text, const std::vector<std::string>& segredos) {
    if (text.find('\\') == npos) return text;
    const TextoLido lido = LerEscapes(text);
    std::vector<std::pair<size_t, size_t>> trechos;
    for (const auto& segredo : segredos) {
        if (segredo.empty()) continue;
        for (size_t at = lido.bytes.find(segredo); at != npos; at = lido.bytes.find(segredo, at + 1))
            trechos.emplace_back(lido.de[at], lido.ate[at + segredo.size() - 1]);
    }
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
    std::vector<std::string> formas;
    for (const auto& segredo : segredos) {
        if (segredo.empty()) continue;
        const std::string json = nlohmann::json(segredo).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string escapado = json.substr(1, json.size() - 2);
        std::string barras;
        for (char c : escapado) barras += c == '/' ? std::string("\\/") : std::string(1, c);
        for (const std::string& forma : {segredo, EncodeURLElement(segredo), escapado, barras})
            if (!forma.empty()) formas.push_back(forma);
    }
    // Longer forms first, so that a secret holding another is masked whole.
    std::sort(formas.begin(), formas.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string out = text;
    for (const auto& forma : formas) {
        for (size_t at = out.find(forma); at != npos; at = out.find(forma, at + MascararSegredo("x").size()))
            out.replace(at, forma.size(), MascararSegredo("x"));
    }
    std::vector<std::string> porTamanho = segredos;
    std::sort(porTamanho.begin(), porTamanho.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return MascararEscapados(out, porTamanho);
}

}  // namespace pix
