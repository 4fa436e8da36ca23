/*
 * Decides, one character at a time, whether a name may be pasted into SQL text, and raises an
 * exception for callers that cannot go on without one. Letters and digits are plain ASCII ranges,
 * so accented letters are refused whatever the locale.
 */
#include "frame/SqlIdentifier.h"

#include "platform/rtl/Exceptions.h"

namespace frame {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainIdentifier(std::string_view name) {
    bool partStart = true;
    for (char c : name) {
        if (partStart) {
            if (!isLetter(c) && c != '_') return false;
            partStart = false;
        } else if (c == '.') {
            // The next character must open a new part, so "A..B" and "A.1" are refused on the
            // following turn.
            partStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_' && c != '$' && c != '#') {
            return false;
        }
    }
    return !partStart;  // empty text and a trailing dot are not names
}

const std::string& RequirePlainIdentifier(const std::string& name, const char* what) {
    if (!IsPlainIdentifier(name)) throw rtl::Exception(std::string("Nome de ") + what + " inválido: \"" + name + "\"");
    return name;
}

}  // namespace frame
