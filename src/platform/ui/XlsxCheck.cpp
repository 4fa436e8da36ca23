/*
 * Reads a zip archive back into memory and looks for damage. XlsxDefect finds the end record,
 * follows it to the directory, and takes each listed part through its local header to its data,
 * which must inflate, match its checksum and, for XML, parse to the end. The first defect ends the
 * check and comes back as a Portuguese phrase for WriteXlsx to put in its message.
 */
#include "platform/ui/XlsxCheck.h"

#include <zlib.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdint>
#include <fstream>
#include <iterator>

namespace ui {

namespace {

// Low byte first. The casts keep bytes from 0x80 up from turning negative where char is signed.
// The caller must make sure the bytes exist.
std::uint32_t U16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// The part's bytes as stored (0) or deflated (8); false when they do not inflate whole.
bool Inflate(const std::string& stored, unsigned method, std::size_t size, std::string& out) {
    if (method == 0) {
        out = stored;
        return out.size() == size;
    }
    if (method != 8) return false;
    out.assign(size, '\0');
    z_stream z{};
    // Negative window bits select raw deflate data, as zip parts have no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    z.avail_in = static_cast<uInt>(stored.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // Both tests are needed: the stream must reach its end mark and have filled the recorded size
    // exactly.
    return result == Z_STREAM_END && z.total_out == size;
}

bool WellFormed(const std::string& xml) {
    // The reader works on the string's own bytes without copying, so the string must outlive it.
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
    while (!reader.atEnd()) reader.readNext();
    return !reader.hasError();
}

}  // namespace

std::string XlsxDefect(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "não foi possível lê-lo";
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The end-of-directory record: 22 bytes and a comment of up to 65535.
    std::size_t end = std::string::npos;
    // Searches backwards from the last place where the record fits, because a comment may follow
    // it. A file under 22 bytes skips the loop, and position 0 ends it without wrapping round.
    for (std::size_t at = zip.size() >= 22 ? zip.size() - 22 : std::string::npos;
         at != std::string::npos && zip.size() - at <= 22 + 0xFFFF; at = at ? at - 1 : std::string::npos)
        if (U32(zip, at) == 0x06054b50) {
            end = at;
            break;
        }
    if (end == std::string::npos) return "o arquivo está incompleto";
    const std::size_t parts = U16(zip, end + 10);
    std::size_t entry = U32(zip, end + 16);
    for (std::size_t i = 0; i < parts; ++i) {
        // 46 bytes is the fixed part of a directory entry; with this test the fields below can be
        // read.
        if (entry + 46 > end || U32(zip, entry) != 0x02014b50) return "o índice do arquivo está incompleto";
        const unsigned method = U16(zip, entry + 10);
        const std::uint32_t crc = U32(zip, entry + 16);
        const std::size_t packed = U32(zip, entry + 20), size = U32(zip, entry + 24);
        const std::size_t nameLength = U16(zip, entry + 28);
        const std::string name = zip.substr(entry + 46, nameLength);
        const std::size_t local = U32(zip, entry + 42);
        // Moves on to the next entry past the name, extra field and comment, so the fields of this
        // one must be read before.
        entry += 46 + nameLength + U16(zip, entry + 30) + U16(zip, entry + 32);
        if (local + 30 > end || U32(zip, local) != 0x04034b50) return "a parte " + name + " está incompleta";
        // The local header has its own name and extra lengths, which may differ from those in the
        // directory.
        const std::size_t data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        if (data + packed > end) return "a parte " + name + " está incompleta";
        std::string part;
        if (!Inflate(zip.substr(data, packed), method, size, part) ||
            crc32(0, reinterpret_cast<const Bytef*>(part.data()), static_cast<uInt>(part.size())) != crc)
            return "a parte " + name + " está corrompida";
        const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
        if (xml && !WellFormed(part)) return "a parte " + name + " está incompleta";
    }
    return {};
}

}  // namespace ui
