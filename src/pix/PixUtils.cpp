/*
 * Groups the helpers the PIX client shares: text handling, checks of Brazilian identifiers, URL
 * encoding, decompression, random identifiers and scrambling of values kept in memory. Text is
 * held as UTF-8 and goes through Windows-1252 for URL elements, so EncodeURLElement and DecodeURL
 * must keep to the same code page. DescompactarDados recognises the format from the first bytes
 * and hands deflated data to Inflate, which enforces the caller's size limit.
 */
#include "pix/PixUtils.h"

#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Utf8.h"

namespace pix {

std::string Trim(const std::string& s) { return rtl::Trim(s); }

// Works byte by byte, so in the default C locale accented UTF-8 letters keep their case and
// ContainsText tells "É" from "é". The cast matters because tolower is undefined for negative char
// values.
std::string LowerCase(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ContainsText(const std::string& text, const std::string& part) {
    return LowerCase(text).find(LowerCase(part)) != std::string::npos;
}

namespace {

// One character at `i`, moving past it; a malformed byte comes back as itself.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const rtl::utf8::Char c = rtl::utf8::decode(s, i);
    i += c.size;
    return c.code;
}

}  // namespace

// Each accented letter becomes exactly one plain letter. For example U+00E3 takes entry 0x23 of
// the table, 'a', while the sign U+00D7 finds '\0' and its original bytes are copied.
std::string RemoverAcentos(const std::string& utf8) {
    // Latin-1 letters U+00C0..U+00FF and their plain forms ('\0': keep).
    static const char kPlain[] =
        "AAAAAAACEEEEIIII"     // C0..CF
        "DNOOOOO\0OUUUUY\0\0"  // D0..DF
        "aaaaaaaceeeeiiii"     // E0..EF
        "dnooooo\0ouuuuy\0y";  // F0..FF
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0xC0 && cp <= 0xFF && kPlain[cp - 0xC0] != '\0') out += kPlain[cp - 0xC0];
        else out.append(utf8, start, i - start);
    }
    return out;
}

// Counts characters, not bytes, so the cut never splits a multi-byte letter: 2 characters of
// "ação" are the 3 bytes of "aç". A count beyond the end gives the whole text.
std::string PrimeirosCaracteres(const std::string& utf8, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < utf8.size(); ++n) NextCodePoint(utf8, i);
    return utf8.substr(0, i);
}

std::string OnlyNumbers(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

// An empty result means valid; otherwise it is the error message. The comparison is exact, so "sp"
// is refused.
std::string ValidarUF(const std::string& uf) {
    static const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                       "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                       "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    for (const char* u : kUFs)
        if (uf == u) return {};
    return "UF inválida: " + uf;
}

// Expects bare digits, without dots or hyphen.
bool ValidarCPF(const std::string& d) {
    if (d.size() != 11 || OnlyNumbers(d) != d) return false;
    // Repeated digits such as 11111111111 satisfy the check-digit sums, so they need a test of
    // their own.
    if (std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; })) return false;
    // The first pass checks digit 10 with weights 10 to 2, the second checks digit 11 with weights
    // 11 to 2. For 12345678909 the first sum is 210, remainder 1, so 11 - 1 = 10 becomes 0; the
    // second is 255, remainder 2, giving 9.
    for (int n : {9, 10}) {
        int sum = 0;
        for (int i = 0; i < n; ++i) sum += (d[i] - '0') * (n + 1 - i);
        int dv = 11 - sum % 11;
        if (dv >= 10) dv = 0;
        if (dv != d[n] - '0') return false;
    }
    return true;
}

bool ValidarCNPJ(const std::string& d) {
    if (d.size() != 14 || OnlyNumbers(d) != d) return false;
    if (std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; })) return false;
    for (int n : {12, 13}) {
        // Weights start at 5 for the first check digit and 6 for the second, fall to 2 and restart
        // at 9. For 11222333000181 the sums are 102 and 120, with remainders 3 and 10, giving 8
        // and 1.
        int sum = 0, weight = n - 7;
        for (int i = 0; i < n; ++i) {
            sum += (d[i] - '0') * weight;
            weight = weight == 2 ? 9 : weight - 1;
        }
        int dv = 11 - sum % 11;
        if (dv >= 10) dv = 0;
        if (dv != d[n] - '0') return false;
    }
    return true;
}

std::string Utf8ToAnsi(const std::string& utf8) {
    // Characters without a Windows-1252 form become '?': the log and an
    // encoded URL are one byte a character, and a mark shows where a
    // character could not be written rather than dropping it unseen.
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // Converting one character at a time confines a failure to that character; the rest of the
        // text is still converted.
        try {
            out += rtl::Utf8ToCp1252(std::string_view(utf8).substr(start, i - start));
        } catch (const rtl::EConvertError&) {
            out += '?';
        }
    }
    return out;
}

std::string AnsiToUtf8(const std::string& ansi) { return rtl::Cp1252ToUtf8(ansi); }

std::string EncodeURLElement(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The escapes are of Windows-1252 bytes, so "ç" becomes %E7 and not the UTF-8 pair %C3%A7. A
    // space becomes %20.
    for (char c : Utf8ToAnsi(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string DecodeURL(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must be present; otherwise the '%' is copied as it stands, as in "100%"
        // or "%4". A '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return AnsiToUtf8(bytes);
}

namespace {

[[noreturn]] void AlemDoLimite(size_t limite) {
    throw std::runtime_error("resposta descompactada maior que " + std::to_string(limite) + " bytes");
}

// Inflates from `data` with the given window bits until the stream ends.
std::string Inflate(const unsigned char* data, size_t size, int windowBits, size_t limite) {
    // The zeroed structure makes zlib use its default allocator. From here each way out, including
    // each throw, must call inflateEnd to release the state.
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) throw std::runtime_error("inflateInit2 falhou");
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = static_cast<uInt>(size);
    std::string out;
    std::array<unsigned char, 16384> buf;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = buf.data();
        zs.avail_out = static_cast<uInt>(buf.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const std::string msg = zs.msg ? zs.msg : "dados compactados inválidos";
            inflateEnd(&zs);
            throw std::runtime_error(msg);
        }
        const size_t produzidos = buf.size() - zs.avail_out;
        // Comparing with the room left cannot overflow, and since out never exceeds the limit the
        // subtraction cannot wrap. With a limit of 20000, a first block of 16384 fits and a second
        // full one exceeds the remaining 3616 and raises before it is appended.
        if (produzidos > limite - out.size()) {
            inflateEnd(&zs);
            AlemDoLimite(limite);
        }
        out.append(reinterpret_cast<char*>(buf.data()), produzidos);
        // Input that ends early yields what was inflated so far, without an error. A full output
        // buffer may mean more is pending, so in that case the loop goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated input
    }
    inflateEnd(&zs);
    return out;
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

std::string DescompactarDados(const std::string& data, size_t limite) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    // The gzip signature; adding 16 to the window bits tells zlib to expect the gzip header and
    // trailer.
    if (n >= 2 && p[0] == 0x1F && p[1] == 0x8B) return Inflate(p, n, 16 + MAX_WBITS, limite);
    // A zlib header names method 8 in the low nibble and a window size of at most 7 in the high
    // one, and its two bytes form a multiple of 31: 78 9C is 30876 = 31 * 996.
    if (n >= 2 && (p[0] & 0x0F) == 8 && (p[0] >> 4) <= 7 && ((p[0] << 8) | p[1]) % 31 == 0)
        return Inflate(p, n, MAX_WBITS, limite);
    // A zip local file header has 30 fixed bytes, followed by the name and extra field whose
    // lengths are at offsets 26 and 28. The first entry alone is read.
    if (n >= 30 && p[0] == 'P' && p[1] == 'K' && p[2] == 3 && p[3] == 4) {
        const uint16_t method = Le16(p + 8);
        const uint32_t compressed = Le32(p + 18);
        const size_t start = 30u + Le16(p + 26) + Le16(p + 28);
        if (start > n) throw std::runtime_error("arquivo zip inválido");
        if (method == 0) {
            // The size in the header is capped to the bytes present, so a short archive gives what
            // it has.
            const size_t guardados = std::min<size_t>(compressed, n - start);
            if (guardados > limite) AlemDoLimite(limite);
            return data.substr(start, guardados);
        }
        // Negative window bits mean raw deflate without a header. The stream marks its own end, so
        // the compressed size is not needed.
        if (method == 8) return Inflate(p + start, n - start, -MAX_WBITS, limite);
        throw std::runtime_error("método de compactação zip não suportado");
    }
    // Data with no known signature is taken as not compressed and returned unchanged.
    return data;
}

std::string NovoGUID() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    // Sets the version 4 and variant bits of a random GUID: a byte AB becomes 4B here, and FF
    // becomes BF in the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // The text takes 38 characters with its braces and hyphens, plus the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// Dropping the braces and hyphens leaves 32 uppercase hexadecimal digits.
std::string NovoTxId() {
    std::string id;
    for (char c : NovoGUID())
        if (std::isxdigit(static_cast<unsigned char>(c))) id += c;
    return id;
}

void TextoOfuscado::Set(const std::string& clear) {
    // The key comes from the time of day at the moment of setting, stretched
    // with random bytes so that it is as long as the value.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000;
    key_ = std::to_string(ms);
    // At least 16 random bytes, even for an empty value. With the digits before them the key is
    // longer than the value, so the XOR below never reuses a key byte.
    std::string extra(std::max<size_t>(clear.size(), 16), '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(extra.data()), static_cast<int>(extra.size())) != 1) {
        std::mt19937 gen(static_cast<unsigned>(ms));
        for (auto& c : extra) c = static_cast<char>(gen());
    }
    key_ += extra;
    data_.resize(clear.size());
    for (size_t i = 0; i < clear.size(); ++i) data_[i] = static_cast<char>(clear[i] ^ key_[i % key_.size()]);
}

// Applying the same XOR again restores the value. With data_ empty the loop does not run, so an
// empty key_ is never used as a divisor.
std::string TextoOfuscado::Get() const {
    std::string clear(data_.size(), '\0');
    for (size_t i = 0; i < data_.size(); ++i) clear[i] = static_cast<char>(data_[i] ^ key_[i % key_.size()]);
    return clear;
}

}  // namespace pix
