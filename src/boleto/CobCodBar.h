#pragma once
// The slip's barcode: the 44-digit code, its typeable line and its
// Interleaved 2 of 5 image.
#include <QImage>

#include <string>

namespace boleto {

class TboCobCodBar {
public:
    std::string Codigo;

    // The five fields of the typeable line, built from Codigo on each call
    // (54 characters for a 44-digit code).
    std::string LinhaDigitavel() const;
    // A new bar image, 50 pixels high: 1 pixel per narrow element, 3 per wide
    // one, no quiet zone. A code with a non-digit gives an image showing "Erro".
    QImage Imagem() const;
    // The narrow/wide pattern ("0"/"1") with start and stop, or "Erro".
    std::string MontarBarrasI25() const;
};

}  // namespace boleto
