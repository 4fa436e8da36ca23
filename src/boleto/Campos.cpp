/*
 * Turns free text into fixed-width ASCII fields and puts values into edit masks. AjustarCampo
 * trims, maps each character to the accepted set and lets Ajustar cut or pad; pure ASCII text
 * takes a direct path through a table, other text is first decoded to code points. AplicarMascara
 * parses the mask into places and literals, then walks them over the value from the left or from
 * the right. The functions share only constant tables.
 */
#include "boleto/Campos.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/rtl/Utf8.h"

namespace boleto {

namespace {

// ASCII characters a bank file accepts, already upper-cased; everything else
// becomes a blank. Letters, digits, the blank and 31 marks.
constexpr std::array<char, 128> kAscii = [] {
    std::array<char, 128> t{};
    for (int c = 0; c < 128; ++c) t[c] = ' ';
    for (char c = '0'; c <= '9'; ++c) t[c] = c;
    for (char c = 'A'; c <= 'Z'; ++c) t[c] = c;
    for (char c = 'a'; c <= 'z'; ++c) t[c] = static_cast<char>(c - 'a' + 'A');
    // The question mark is the one printable ASCII mark missing here, so it becomes a blank.
    for (char c : std::string_view("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>")) t[static_cast<unsigned char>(c)] = c;
    return t;
}();

// Capitals of Latin-1 that lose their accent; 0 marks the ones that become blanks.
constexpr char kLatin1Capitals[] =
    "AAAAA"
    "\0"
    "\0"
    "C"
    "EEEE"
    "IIII"
    "\0"
    "N"
    "OOOOO"
    "\0"
    "\0"
    "UUUU";
// One entry for each code from 0xC0 to 0xDC, 29 in all, without the terminator. An entry too many
// or too few would shift the letters after it.
static_assert(sizeof(kLatin1Capitals) - 1 == 0xDD - 0xC0);

// Expects a character already upper-cased: an accented small letter lies outside the range and
// would become a blank. É is 0xC9, entry 9, which gives E.
char SemAcento(char32_t upper) {
    if (upper < 128) return kAscii[upper];
    if (upper >= 0xC0 && upper < 0xDD) {
        const char c = kLatin1Capitals[upper - 0xC0];
        return c ? c : ' ';
    }
    return ' ';
}

// Decodes UTF-8; a malformed byte counts as one character that will become a blank.
std::u32string Decodificar(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const rtl::utf8::Char c = rtl::utf8::decode(s, i);
        out.push_back(c.valid ? c.code : 0xFFFD);
        i += c.size;
    }
    return out;
}

// Takes ASCII text, so bytes and characters are the same. "12345" in width 3 gives "345"
// right-aligned and "123" left-aligned; "12" in width 5 with '0' gives "00012" right-aligned. A
// width of zero or less gives an empty text.
std::string Ajustar(std::string_view limpo, int largura, bool alinharEsquerda, char preenchimento) {
    const std::size_t w = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    std::string r;
    r.reserve(w > limpo.size() ? w : limpo.size());
    const std::size_t faltam = w > limpo.size() ? w - limpo.size() : 0;
    if (alinharEsquerda) {
        r.append(limpo.substr(0, w));
        r.append(faltam, preenchimento);
    } else {
        r.append(faltam, preenchimento);
        r.append(limpo.size() > w ? limpo.substr(limpo.size() - w) : limpo);
    }
    return r;
}

}  // namespace

std::string AjustarCampo(std::string_view texto, int largura, bool alinharEsquerda, char preenchimento) {
    const auto f = static_cast<unsigned char>(preenchimento);
    const char fill =
        (f < 128 && ((f >= '0' && f <= '9') || (f >= 'A' && f <= 'Z') || (f >= 'a' && f <= 'z'))) ? kAscii[f] : ' ';

    bool ascii = true;
    for (char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }

    if (ascii) {
        // Trimming comes before the replacement, so a blank made from an unaccepted character at
        // either end stays and counts in the width: "12?" right-aligned in 5 with '0' gives "0012
        // ".
        std::size_t b = 0, e = texto.size();
        while (b < e && static_cast<unsigned char>(texto[b]) <= ' ') ++b;
        while (e > b && static_cast<unsigned char>(texto[e - 1]) <= ' ') --e;
        // Fields of up to 64 characters are cleaned on the stack, which spares an allocation;
        // longer ones take the string below with the same result.
        char buf[64];
        const std::size_t n = e - b;
        if (n <= sizeof buf) {
            for (std::size_t i = 0; i < n; ++i) buf[i] = kAscii[static_cast<unsigned char>(texto[b + i])];
            return Ajustar(std::string_view(buf, n), largura, alinharEsquerda, fill);
        }
        std::string limpo(n, ' ');
        for (std::size_t i = 0; i < n; ++i) limpo[i] = kAscii[static_cast<unsigned char>(texto[b + i])];
        return Ajustar(limpo, largura, alinharEsquerda, fill);
    }

    const std::u32string cps = Decodificar(texto);
    std::size_t b = 0, e = cps.size();
    while (b < e && cps[b] <= ' ') ++b;
    while (e > b && cps[e - 1] <= ' ') --e;
    std::string limpo;
    limpo.reserve(e - b);
    // Upper-casing and SemAcento each give one character for one, so the width counts characters
    // and not UTF-8 bytes.
    for (std::size_t i = b; i < e; ++i) limpo.push_back(SemAcento(QChar::toUpper(cps[i])));
    return Ajustar(limpo, largura, alinharEsquerda, fill);
}

namespace {

enum class Tipo { Caractere, Literal };
struct Item {
    Tipo tipo;
    char c;
};

}  // namespace

// Value characters are never checked against the kind of place they fall on, and those beyond the
// mask's places are kept: at the end normally, at the front when the mask starts with '!'.
std::string AplicarMascara(std::string_view mascara, std::string_view valor) {
    // The trailer ";<save>;<blank>" ends the mask and names the blank character.
    char branco = ' ';
    std::string_view m = mascara;
    // The save character between the two semicolons is skipped without being read. A mask without
    // this trailer is used whole, with a space as the blank.
    if (m.size() >= 4 && m[m.size() - 2] == ';' && m[m.size() - 4] == ';') {
        branco = m.back();
        m = m.substr(0, m.size() - 4);
    }

    // Time and date separators of the pt-BR settings.
    constexpr char kSeparadorHora = ':';
    constexpr char kSeparadorData = '/';

    std::vector<Item> itens;
    bool inverter = false;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        switch (c) {
        case '!':
            // Counts only before the first place or literal; further on it is dropped.
            if (itens.empty()) inverter = true;
            break;
        case '>':
        case '<': break;
        case '\\':
            if (i + 1 < m.size()) itens.push_back({Tipo::Literal, m[++i]});
            break;
        case '0':
        case 'L':
        case 'A':
        case 'C':
        case '9':
        case '#':
        case 'l':
        case 'a':
        case 'c': itens.push_back({Tipo::Caractere, c}); break;
        case ':': itens.push_back({Tipo::Literal, kSeparadorHora}); break;
        case '/': itens.push_back({Tipo::Literal, kSeparadorData}); break;
        default: itens.push_back({Tipo::Literal, c});
        }
    }

    // Positions count characters, so the value is worked on as code points.
    std::u32string r = Decodificar(valor);
    const auto texto = [&r] {
        std::string s;
        for (char32_t cp : r) rtl::utf8::append(s, cp);
        return s;
    };
    if (!inverter) {
        std::size_t p = 1;
        // p is the 1-based output position, and after each item the text holds at least p
        // characters. "#####\-##" turns "1234567" into "12345-67", and "123" into "123", two
        // blanks, "-" and two blanks.
        for (const Item& it : itens) {
            if (it.tipo == Tipo::Literal) {
                r.insert(std::min(p - 1, r.size()), 1, static_cast<unsigned char>(it.c));
            } else if (r.size() < p) {
                r.push_back(static_cast<unsigned char>(branco));
            }
            ++p;
        }
        return texto();
    }
    // Everything from index p on is already placed, so a literal goes in at p and a place takes
    // the character before it. "!00\.000" turns "1234" into "1.234", then puts one blank in front
    // because the first place finds nothing left.
    std::size_t p = r.size();
    for (auto it = itens.rbegin(); it != itens.rend(); ++it) {
        if (it->tipo == Tipo::Literal) {
            r.insert(p, 1, static_cast<unsigned char>(it->c));
        } else if (p > 0) {
            --p;
        } else {
            r.insert(r.begin(), static_cast<char32_t>(static_cast<unsigned char>(branco)));
        }
    }
    return texto();
}

// Letters and other marks ahead of the first match go as well as zeros: "00120" gives "120" and
// "000-5" gives "-5". A text of zeros alone comes back empty, not as "0".
std::string RemoverZerosEsquerda(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '-' || (c >= '1' && c <= '9')) return std::string(texto.substr(i));
    }
    return {};
}

}  // namespace boleto
