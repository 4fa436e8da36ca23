#pragma once
// QR images of the PIX payloads printed on slips.
#include <QImage>

#include <string_view>

namespace boleto {

// The text's bytes exactly as given (no byte-order mark in front: a PIX app
// reads the payload from its first character) as a QR code: one pixel per
// module, a quiet zone of one module, black on white. Raises when the text
// does not fit in a QR code.
QImage PintarQrCode(std::string_view texto);

}  // namespace boleto
