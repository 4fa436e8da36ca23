#pragma once
// URL query parameters, one "name=value" line per parameter in list order.
#include <string>
#include <vector>

namespace pix {

class TCindraQueryParams {
public:
    std::vector<std::string> Lines;

    void Clear() { Lines.clear(); }
    // Sets the parameter's value, appending it when the name is new.
    void SetValue(const std::string& name, const std::string& value);
    std::string Value(const std::string& name) const;

    // Pairs joined by "&", names and values percent-encoded; lines without a
    // name are skipped.
    std::string AsURL() const;
    // Clears, trims, drops one leading "?", percent-decodes and splits at "&".
    void SetAsURL(const std::string& text);
};

}  // namespace pix
