#pragma once
// Name comparison of the invokable registry: interface, operation and
// parameter names are matched without regard to case.
#include <string_view>

namespace soap {

bool SameText(std::string_view a, std::string_view b);

}  // namespace soap
