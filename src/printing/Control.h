#pragma once
// A visual control of the host's certificate form as the print routines see
// it: its component name and the text it shows. A control that nobody typed
// in or set shows its own component name, as the form designer leaves it.
#include <string>
#include <utility>

namespace printing {

class TControl {
public:
    explicit TControl(std::string name) : Name(std::move(name)), Text(Name) {}
    TControl(std::string name, std::string text) : Name(std::move(name)), Text(std::move(text)) {}
    virtual ~TControl() = default;

    std::string Name;
    std::string Text;
};

}  // namespace printing
