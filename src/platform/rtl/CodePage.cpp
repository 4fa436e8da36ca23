/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 through iconv. The three public functions
 * open a converter for the call and feed it a view that shrinks as input is consumed. When
 * conversion stops, what is left of that view marks the offending byte, and the caller decides
 * whether to raise an error or step over it.
 */
#include "platform/rtl/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Utf8.h"

namespace rtl {

namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open reports failure as -1, not null. Throwing here means the destructor does not
        // run, so iconv_close never gets that value.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw Exception(std::string("Conversion from ") + from + " to " + to + " is not available");
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much as it can; returns false at the first byte it cannot
    // convert, leaving `in` at that byte.
    bool convert(std::string_view& in, std::string& out) {
        char buf[4096];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            std::size_t srcLeft = in.size();
            char* dst = buf;
            std::size_t dstLeft = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // iconv advances both pointers even when it fails, so the output and the consumed
            // input are booked before the result is checked. E2BIG only means buf is full, and the
            // loop goes on with the rest.
            out.append(buf, static_cast<std::size_t>(dst - buf));
            in.remove_prefix(in.size() - srcLeft);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    Iconv cv("CP1252", "UTF-8");
    std::string out;
    std::string_view in = utf8;
    if (!cv.convert(in, out)) {
        const utf8::Char c = utf8::decode(in, 0);
        // The converted prefix is counted in characters, not bytes: in "aé→" the arrow starts at
        // byte 3 but is reported at position 3 because two characters precede it.
        const std::size_t column = Utf8Length(utf8.substr(0, utf8.size() - in.size())) + 1;
        char code[16];
        std::snprintf(code, sizeof code, c.valid ? "U+%04X" : "0x%02X", static_cast<unsigned>(c.code));
        std::string what = c.valid ? std::string(code) + " '" + std::string(in.substr(0, c.size)) + "'"
                                   : std::string("byte ") + code + " (not UTF-8)";
        throw EConvertError("Character " + what + " at position " + std::to_string(column) +
                            " cannot be written in Windows-1252");
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    Iconv cv("UTF-8", "CP1252");
    std::string out;
    std::string_view in = cp1252;
    // A false return leaves at least one byte in the view, so front() is valid. Dropping that byte
    // lets the loop resume behind it: 0x81 becomes U+0081.
    while (!cv.convert(in, out)) {
        // One of the bytes without a character: keep it as the C1 control.
        utf8::append(out, static_cast<unsigned char>(in.front()));
        in.remove_prefix(1);
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    Iconv cv("UTF-8", bigEndian ? "UTF-16BE" : "UTF-16LE");
    std::string out;
    std::string_view in = bytes;
    if (bytes.size() % 2 != 0 || !cv.convert(in, out)) throw EConvertError("The text is not valid UTF-16");
    return out;
}

}  // namespace rtl
