#include "pix/MascaraLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "pix/PixUtils.h"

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
        if (s[j] == '\\')
            ++j;
        else if (s[j] == '"')
            return j + 1;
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
        else if (fimValor > valor && (s[valor] == '{' || s[valor] == '['))
            out += '"' + MascararSegredo("x") + '"';
        else if (fimValor > valor)
            out += MascararSegredo("x");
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
        if (!NomeSecreto(nome) && !NomeSecreto(DecodeURL(nome)))
            continue;
        size_t fim = i;
        while (fim < s.size() && s[fim] != '&' && s[fim] != '"' && s[fim] != '\\' && !Branco(s[fim])) ++fim;
        if (fim > i) out += MascararSegredo("x");
        i = fim;
    }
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
        else
            out += line;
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
    std::sort(formas.begin(), formas.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string out = text;
    for (const auto& forma : formas) {
        for (size_t at = out.find(forma); at != npos; at = out.find(forma, at + MascararSegredo("x").size()))
            out.replace(at, forma.size(), MascararSegredo("x"));
    }
    return out;
}

}  // namespace pix
