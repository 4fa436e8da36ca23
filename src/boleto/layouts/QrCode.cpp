/*
 * Encodes the payload with libqrencode and paints the resulting symbol into an image.
 */
#include "boleto/layouts/QrCode.h"

#include <qrencode.h>

#include <memory>

#include "platform/rtl/Exceptions.h"

namespace boleto {

QImage PintarQrCode(std::string_view texto) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(static_cast<int>(texto.size()), reinterpret_cast<const unsigned char*>(texto.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!qr) throw rtl::Exception("Não foi possível gerar o QR Code do PIX");
    const int n = qr->width;
    // One white pixel on each side: a 21-module symbol gives 23 by 23 pixels.
    QImage img(n + 2, n + 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Only the lowest bit of a cell tells black from white.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1) img.setPixel(x + 1, y + 1, qRgb(0, 0, 0));
    return img;
}

}  // namespace boleto
