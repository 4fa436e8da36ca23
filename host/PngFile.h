#pragma once
// Pictures the host writes (slip pages, screenshots) as PNG files that appear
// whole or not at all.
#include <QImage>

#include <string>

namespace host {

// Encodes the picture as PNG and replaces `path` with it (rtl::SaveFile);
// throws a std::exception that names the file when it cannot.
void SavePng(const QImage& picture, const std::string& path);

}  // namespace host
