#pragma once
// Conversions between the module's UTF-8 text and the Windows ANSI code page
// (Windows-1252) that bank files and the other files exchanged with Windows
// programs are written in.
#include <string>
#include <string_view>

namespace rtl {

// Raises EConvertError naming the first character that has no Windows-1252
// form (or the first byte that is not UTF-8): text is never written altered.
std::string Utf8ToCp1252(std::string_view utf8);
// Every byte has a character; the five bytes that Windows-1252 leaves
// undefined become the control characters of the same code, as on Windows.
std::string Cp1252ToUtf8(std::string_view cp1252);
// UTF-16 without its byte-order mark; raises EConvertError when malformed.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace rtl
