#pragma once
// The name of a row of a parameterised test, from the row's own words: letters
// and digits are kept, every other run of characters becomes one underscore,
// so that "237 422 blank use" runs alone as .../237_422_blank_use.
#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string TestName(std::string_view words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "_" : name;
}

}  // namespace testsupport
