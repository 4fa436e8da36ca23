#pragma once
// The banks' logo pictures of the slip layouts: plain pictures of our own, the
// bank's short name on its colour, drawn once and kept.
#include <QImage>

#include <string_view>

namespace boleto {

// The logo of a bank code ("341"); a null image for a bank without one.
QImage LogotipoDoBanco(std::string_view codigo);

}  // namespace boleto
