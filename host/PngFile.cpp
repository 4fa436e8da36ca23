#include "host/PngFile.h"

#include <QBuffer>

#include <stdexcept>

#include "platform/rtl/SaveFile.h"

namespace host {

void SavePng(const QImage& picture, const std::string& path) {
    // QImage::save on a file name neither keeps the earlier file nor tells
    // every failed write: the picture is encoded in memory first.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!picture.save(&png, "PNG")) throw std::runtime_error("cannot encode the picture for " + path);
    const QByteArray& bytes = png.data();
    rtl::SaveBytesToFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace host
