// The text routines of the shared utility unit: no database, no state.
#include "frame/Rotinas.h"
#include "platform/rtl/Format.h"

namespace frame {

std::string SubstituiTexto(const std::string& Texto, const std::string& Procurar, const std::string& Substituir) {
    // An empty search text would be found at the same position forever and the loop below would
    // not end.
    if (Procurar.empty()) return Texto;
    std::string result;
    result.reserve(Texto.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = Texto.find(Procurar, from);
        if (at == std::string::npos) break;
        result.append(Texto, from, at - from);
        result += Substituir;
        from = at + Procurar.size();  // the replacement is never scanned again
    }
    // Adds what follows the last match, or the whole text when there was none: "a.b.c" with "."
    // replaced by "," gets its final "c" here.
    result.append(Texto, from, std::string::npos);
    return result;
}

// Trims each line and puts one space after it; the last trim drops the space left at the end. An
// empty line still adds its space, so "a", "" and "b" give "a  b" with two spaces.
std::string JuntaLinhas(const std::string& Texto) {
    std::string result;
    std::size_t start = 0;
    const std::size_t n = Texto.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && Texto[end] != '\r' && Texto[end] != '\n') ++end;
        result += rtl::Trim(Texto.substr(start, end - start));
        result += ' ';
        // CR LF is one line break; without this step the LF would count as an empty line and add a
        // second space.
        if (end < n && Texto[end] == '\r' && end + 1 < n && Texto[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return rtl::Trim(result);
}

namespace {

bool CaracteresEmailValidos(const std::string& parte) {
    for (char c : parte) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Blank text is valid, so a form may leave the address out. The text is split at the first "@"; a
// second one falls into the domain, where the character check refuses it.
bool EmailValido(const std::string& Email) {
    if (rtl::Trim(Email).empty()) return true;
    const std::size_t at = Email.find('@');
    if (at == std::string::npos) return false;
    const std::string local = Email.substr(0, at);
    const std::string dominio = Email.substr(at + 1);
    // "ab.co", with 5 characters, is the shortest length accepted for a domain; "a.co" is refused.
    if (local.empty() || dominio.size() < 5) return false;
    const std::size_t ponto = dominio.find('.');
    // Counts what follows the first dot: "abcd.e" leaves one character and fails, while "abc.de"
    // leaves two and passes.
    if (ponto == std::string::npos || dominio.size() - ponto - 1 < 2) return false;
    return CaracteresEmailValidos(local) && CaracteresEmailValidos(dominio);
}

}  // namespace frame
