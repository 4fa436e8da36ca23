#pragma once
// What zbarimg reads from a QR image of a payload drawn by libqrencode.
#include <string>

namespace pixtest {

// The text zbarimg decodes, or empty when it finds no symbol.
std::string LerQrDePayload(const std::string& payload);

}  // namespace pixtest
