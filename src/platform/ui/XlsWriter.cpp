// The legacy spreadsheet format: a BIFF8 workbook stream inside a compound
// document. Only what a one-sheet export needs is written: fonts, number
// formats, cell styles, the shared string table, numbers and strings.
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
#include "platform/ui/Sheet.h"

namespace ui {

namespace {

// Growing byte buffer that writes numbers low byte first, by shifting, so the result does not
// depend on the machine's byte order.
class Bytes {
public:
    void u8(uint8_t v) { s_.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void f64(double v) {
        // memcpy takes the bit pattern of the double as it is; a cast would convert the value
        // instead.
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u32(static_cast<uint32_t>(bits));
        u32(static_cast<uint32_t>(bits >> 32));
    }
    void raw(const std::string& b) { s_ += b; }
    void zeros(size_t n) { s_.append(n, '\0'); }
    size_t size() const { return s_.size(); }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }

private:
    std::string s_;
};

// A character outside the basic plane becomes two units, and the lengths and limits below count
// units.
std::u16string Utf16(const std::string& utf8) { return QString::fromStdString(utf8).toStdU16String(); }

// A record is its type, a 16-bit payload length and the payload. Nothing is split here:
// StringTable cuts its content into several records itself.
void Record(Bytes& out, uint16_t type, const Bytes& payload) {
    out.u16(type);
    out.u16(static_cast<uint16_t>(payload.size()));
    out.raw(payload.str());
}

// The most payload bytes a BIFF8 record may hold, without its 4-byte header.
constexpr size_t kMaxPayload = 8224;

// Unicode string with a 16-bit (XLUnicodeString) or 8-bit length, always
// stored uncompressed.
void UnicodeString(Bytes& b, const std::u16string& s, bool shortLength) {
    if (shortLength) b.u8(static_cast<uint8_t>(s.size()));
    else b.u16(static_cast<uint16_t>(s.size()));
    // Option byte: 1 says that the characters take 16 bits each.
    b.u8(0x01);
    for (char16_t c : s) b.u16(static_cast<uint16_t>(c));
}

void Font(Bytes& out, bool bold) {
    Bytes p;
    p.u16(200);               // 10 pt in twips
    p.u16(0);                 // no italic, strike-out
    p.u16(0x7FFF);            // automatic colour
    p.u16(bold ? 700 : 400);  // weight
    p.u16(0);                 // no super/subscript
    p.u8(0);                  // no underline
    p.u8(0);                  // family
    p.u8(0);                  // character set
    p.u8(0);
    UnicodeString(p, u"Arial", true);
    Record(out, 0x0031, p);
}

void Xf(Bytes& out, uint16_t font, uint16_t format, bool style, uint8_t align) {
    Bytes p;
    p.u16(font);
    p.u16(format);
    // The upper 12 bits name the parent style: 0xFFF for none, 0 for the first style record.
    p.u16(style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
    p.u8(align);
    p.u8(0);
    p.u8(0);
    p.u8(style ? 0xF4 : 0xFC);
    p.u32(0);
    p.u32(0);
    p.u16(0x20C0);  // default pattern colours
    Record(out, 0x00E0, p);
}

// Shared string table, split in CONTINUE records; a string cut in two goes on
// after a repeated option byte. Fills the extended table's buckets as it goes.
void StringTable(Bytes& out, const std::vector<std::u16string>& strings, size_t total) {
    // The globals open the workbook stream, so their size here is also the stream position of the
    // table's first record.
    const size_t base = out.size();
    std::vector<Bytes> records(1);
    std::vector<std::pair<uint32_t, uint16_t>> buckets;  // stream offset, offset in record
    // The first count includes repeated uses, the second only distinct strings.
    records[0].u32(static_cast<uint32_t>(total));
    records[0].u32(static_cast<uint32_t>(strings.size()));
    // Position in the stream of the next byte to be written: finished records count with their
    // 4-byte headers, then the header and content of the current one. The first string starts at
    // base + 4 + 8 = base + 12.
    auto streamOffset = [&]() {
        size_t off = base;
        for (size_t i = 0; i + 1 < records.size(); ++i) off += 4 + records[i].size();
        return off + 4 + records.back().size();
    };
    for (size_t i = 0; i < strings.size(); ++i) {
        const auto& s = strings[i];
        // A string's length and option byte (3 bytes) must stay together with at least its first
        // character (2 bytes), so with fewer than 5 bytes left a new record starts. This has to
        // come before the bucket is noted, or the bucket would point into the record just left.
        if (kMaxPayload - records.back().size() < 5) records.emplace_back();
        if (i % 8 == 0)
            buckets.emplace_back(static_cast<uint32_t>(streamOffset()),
                                 static_cast<uint16_t>(4 + records.back().size()));
        records.back().u16(static_cast<uint16_t>(s.size()));
        records.back().u8(0x01);
        size_t pos = 0;
        while (pos < s.size()) {
            // Room is counted in whole characters, so one is never cut in half; an odd spare byte
            // stays unused. For a first string of 5000 characters, 11 bytes are taken already,
            // 4106 characters fit, and the other 894 follow in the next record.
            size_t room = (kMaxPayload - records.back().size()) / 2;
            if (room == 0) {
                records.emplace_back();
                records.back().u8(0x01);
                room = (kMaxPayload - 1) / 2;
            }
            const size_t n = std::min(room, s.size() - pos);
            for (size_t k = 0; k < n; ++k) records.back().u16(static_cast<uint16_t>(s[pos + k]));
            pos += n;
        }
    }
    // The first record carries the table's own type, the others the CONTINUE type; their order is
    // the order of reading.
    for (size_t i = 0; i < records.size(); ++i) Record(out, i == 0 ? 0x00FC : 0x003C, records[i]);
    Bytes ext;
    ext.u16(8);  // strings per bucket
    for (auto& [ib, cb] : buckets) {
        ext.u32(ib);
        ext.u16(cb);
        ext.u16(0);
    }
    Record(out, 0x00FF, ext);
}

// Builds the stream in two passes. The cells are written to a buffer first, which collects the
// distinct strings and formats; then the globals are written from these lists, and the sheet's
// substream with the buffered cells is appended. Cells refer to strings and styles by index, so
// the lists must be written out in the order they were filled.
std::string Workbook(const Sheet& sheet) {
    // One row more than the data, for the captions.
    const size_t nRows = sheet.rows.size() + 1;
    const size_t nCols = sheet.columns.size();
    if (nRows > 65536 || nCols > 256)
        throw rtl::Exception("O grid não cabe numa planilha XLS (65536 linhas e 256 colunas); exporte como XLSX.");

    // Number formats: one per distinct display format, numbered from 164.
    std::map<std::string, uint16_t> formatIds;
    std::vector<std::string> formats;
    auto formatOf = [&](const SheetColumn& c, SheetCell::Kind k) -> std::string {
        return SpreadsheetFormat(c.format, k);
    };
    // Cell styles: 15 default style records, the default cell style, the
    // header, then one per (format) used.
    std::map<std::string, uint16_t> xfOf;
    std::vector<std::string> xfFormats;
    // Gives the style index for a number format, creating both on first use. Styles 0 to 14 are
    // the defaults, 15 the plain cell and 16 the header, so the first format met gets style 17 and
    // format number 164, the second 18 and 165.
    auto xfFor = [&](const std::string& fmt) -> uint16_t {
        if (fmt.empty()) return 15;
        auto it = xfOf.find(fmt);
        if (it != xfOf.end()) return it->second;
        if (!formatIds.count(fmt)) {
            formatIds[fmt] = static_cast<uint16_t>(164 + formats.size());
            formats.push_back(fmt);
        }
        const uint16_t xf = static_cast<uint16_t>(17 + xfFormats.size());
        xfFormats.push_back(fmt);
        xfOf[fmt] = xf;
        return xf;
    };

    // Strings in order of first use.
    std::map<std::u16string, uint32_t> stringIds;
    std::vector<std::u16string> strings;
    size_t totalStrings = 0;
    // Gives the table index of a text, adding it when new. The cells "A", "B", "A" get 0, 1, 0 and
    // leave a total of 3 with 2 distinct strings.
    auto sst = [&](const std::string& text) -> uint32_t {
        ++totalStrings;
        auto s = Utf16(text);
        // Cut before the lookup, so that the map and the table hold the same string.
        if (s.size() > 32767) s.resize(32767);  // the cell limit of the format
        auto it = stringIds.find(s);
        if (it != stringIds.end()) return it->second;
        const auto id = static_cast<uint32_t>(strings.size());
        stringIds.emplace(s, id);
        strings.push_back(std::move(s));
        return id;
    };

    // Sheet cells first, so that the globals know every string and format.
    Bytes cells;
    // The captions fill row 0 with the header style, which is why the data rows below are written
    // at r + 1.
    for (size_t c = 0; c < nCols; ++c) {
        Bytes p;
        p.u16(0);
        p.u16(static_cast<uint16_t>(c));
        p.u16(16);
        p.u32(sst(sheet.columns[c].caption));
        Record(cells, 0x00FD, p);
    }
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        // A short row leaves its last cells empty, and cells beyond the last column are ignored.
        for (size_t c = 0; c < nCols && c < row.size(); ++c) {
            const SheetCell& cell = row[c];
            Bytes p;
            p.u16(static_cast<uint16_t>(r + 1));
            p.u16(static_cast<uint16_t>(c));
            switch (cell.kind) {
            // Goes on with the next column; the started payload is dropped and no record is
            // written.
            case SheetCell::Empty: continue;
            case SheetCell::Number:
            case SheetCell::Date:
                // A date is stored as a plain day number; only its style makes it show as a date.
                p.u16(xfFor(formatOf(sheet.columns[c], cell.kind)));
                p.f64(cell.number);
                Record(cells, 0x0203, p);
                break;
            case SheetCell::Text:
                p.u16(15);
                p.u32(sst(cell.text));
                Record(cells, 0x00FD, p);
                break;
            }
        }
    }

    Bytes globals;
    Bytes bof;
    // Opens a substream; the kind is 0x0005 for the workbook globals and 0x0010 for a worksheet.
    auto Bof = [](Bytes& out, uint16_t kind) {
        Bytes p;
        p.u16(0x0600);
        p.u16(kind);
        p.u16(0x0DBB);
        p.u16(0x07CC);
        p.u32(0);
        p.u32(0x06);
        Record(out, 0x0809, p);
    };
    Bof(globals, 0x0005);
    {
        Bytes p;
        p.u16(1200);
        Record(globals, 0x0042, p);
    }  // UTF-16 code page
    {
        Bytes p;
        p.u16(0);
        p.u16(0);
        p.u16(0x25BC);
        p.u16(0x1572);
        p.u16(0x0038);
        p.u16(0);
        p.u16(0);
        p.u16(1);
        p.u16(0x0258);
        Record(globals, 0x003D, p);
    }
    for (int i = 0; i < 4; ++i) Font(globals, false);
    Font(globals, true);  // index 5: the index 4 does not exist in this format
    // Each record carries its own format number, which the styles further down refer to.
    for (const auto& f : formats) {
        Bytes p;
        p.u16(formatIds[f]);
        UnicodeString(p, Utf16(f), false);
        Record(globals, 0x041E, p);
    }
    // A style has no number of its own: its position among these records is its index. The order
    // here must match the 15, 16 and 17 onwards used for the cells.
    for (int i = 0; i < 15; ++i) Xf(globals, 0, 0, true, 0x20);
    Xf(globals, 0, 0, false, 0x20);  // 15: default cell
    Xf(globals, 5, 0, false, 0x22);  // 16: header, bold and centred
    for (const auto& f : xfFormats) Xf(globals, 0, formatIds[f], false, 0x20);
    {
        Bytes p;
        p.u16(0x8000);
        p.u8(0);
        p.u8(0xFF);
        Record(globals, 0x0293, p);
    }

    // Sheet names are limited to 31 characters.
    const std::u16string sheetName = Utf16(sheet.name.empty() ? "Sheet1" : sheet.name).substr(0, 31);
    // Remembered because the record has to state where the sheet starts, which is known only when
    // the globals are complete.
    const size_t boundSheetPos = globals.size();
    {
        Bytes p;
        p.u32(0);  // patched below
        p.u8(0);
        p.u8(0);
        UnicodeString(p, sheetName, true);
        Record(globals, 0x0085, p);
    }
    // Must be appended straight to the globals, since its index stores absolute stream positions.
    StringTable(globals, strings, totalStrings);
    Record(globals, 0x000A, Bytes());

    // Where the sheet's substream starts.
    const auto sheetPos = static_cast<uint32_t>(globals.size());
    // The position is the first field of the payload, 4 bytes after the start of the record
    // header, and goes in low byte first.
    for (int i = 0; i < 4; ++i) globals.str()[boundSheetPos + 4 + i] = static_cast<char>((sheetPos >> (8 * i)) & 0xFF);

    Bytes ws;
    Bof(ws, 0x0010);
    for (size_t c = 0; c < nCols; ++c) {
        Bytes p;
        p.u16(static_cast<uint16_t>(c));
        p.u16(static_cast<uint16_t>(c));
        // Widths are in 1/256 of a character, with 7 pixels taken per character: 64 pixels give
        // 2340. The clamp keeps the result between 1 and 255 characters, which also fits 16 bits.
        const int w = std::clamp(sheet.columns[c].width * 256 / 7, 256, 255 * 256);
        p.u16(static_cast<uint16_t>(w));
        p.u16(15);
        p.u16(0);
        p.u16(0);
        Record(ws, 0x007D, p);
    }
    {
        Bytes p;
        p.u32(0);
        // The bounds are exclusive: the first row and column after the used area.
        p.u32(static_cast<uint32_t>(nRows));
        p.u16(0);
        p.u16(static_cast<uint16_t>(nCols));
        p.u16(0);
        Record(ws, 0x0200, p);
    }
    ws.raw(cells.str());
    {
        Bytes p;
        p.u16(0x06B6);
        p.u16(0);
        p.u16(0);
        p.u16(0x40);
        p.u16(0);
        p.u16(0);
        p.u16(0);
        p.u32(0);
        Record(ws, 0x023E, p);
    }
    Record(ws, 0x000A, Bytes());
    return globals.str() + ws.str();
}

// Compound document (version 3, 512-byte sectors) holding one stream named
// "Workbook". The stream is padded to the mini-stream cut-off so that it lives
// in regular sectors and no mini stream is needed.
std::string CompoundFile(std::string stream) {
    constexpr uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
    if (stream.size() < 4096) stream.resize(4096, '\0');
    // Taken before the padding to whole sectors, as the directory records this length: 5000 bytes
    // stay 5000 there but take 10 sectors.
    const size_t streamSize = stream.size();
    stream.resize((stream.size() + 511) / 512 * 512, '\0');
    const uint32_t nStream = static_cast<uint32_t>(stream.size() / 512);
    const uint32_t nDir = 1;
    uint32_t nFat = 1, nDifat = 0;
    // The FAT also describes its own sectors and those of the DIFAT, so its size depends on
    // itself; the loop repeats until the counts settle. A FAT sector holds 128 entries: 127 stream
    // sectors, the directory and one FAT sector make 129, so a second is needed, and with 130 the
    // count stays at 2.
    for (;;) {
        const uint32_t total = nStream + nDir + nFat + nDifat;
        const uint32_t fat = (total + 127) / 128;
        // The header lists the first 109 FAT sectors; a DIFAT sector lists 127 more and keeps its
        // last entry for the link.
        const uint32_t difat = fat > 109 ? (fat - 109 + 126) / 127 : 0;
        if (fat == nFat && difat == nDifat) break;
        nFat = fat;
        nDifat = difat;
    }
    const uint32_t dirStart = nStream, fatStart = nStream + nDir, difatStart = fatStart + nFat;

    std::vector<uint32_t> fat(static_cast<size_t>(nFat) * 128, kFree);
    // The stream is contiguous, so each entry points to the next sector and the last one ends the
    // chain.
    for (uint32_t i = 0; i < nStream; ++i) fat[i] = i + 1 < nStream ? i + 1 : kEnd;
    fat[dirStart] = kEnd;
    for (uint32_t i = 0; i < nFat; ++i) fat[fatStart + i] = kFatSect;
    for (uint32_t i = 0; i < nDifat; ++i) fat[difatStart + i] = kDifSect;

    Bytes h;
    h.raw(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    h.zeros(16);
    h.u16(0x003E);
    h.u16(0x0003);
    h.u16(0xFFFE);
    h.u16(9);
    h.u16(6);
    h.zeros(6);
    h.u32(0);  // directory sectors: always 0 in version 3
    h.u32(nFat);
    h.u32(dirStart);
    h.u32(0);
    // The mini-stream cut-off; it must agree with the minimum length given to the stream above.
    h.u32(4096);
    h.u32(kEnd);  // no mini FAT
    h.u32(0);
    h.u32(nDifat ? difatStart : kEnd);
    h.u32(nDifat);
    // These 109 entries bring the header to exactly 512 bytes; unused ones are marked free.
    for (uint32_t i = 0; i < 109; ++i) h.u32(i < nFat ? fatStart + i : kFree);

    Bytes dir;
    // Appends one directory entry of 128 bytes. The name takes 32 units padded with zeros, and its
    // length is in bytes with the terminator: 18 for "Workbook".
    auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        Bytes e;
        for (size_t i = 0; i < 32; ++i) e.u16(i < name.size() ? static_cast<uint16_t>(name[i]) : 0);
        e.u16(name.empty() ? 0 : static_cast<uint16_t>((name.size() + 1) * 2));
        e.u8(type);
        e.u8(1);  // black
        e.u32(kFree);
        e.u32(kFree);
        e.u32(child);
        e.zeros(16 + 4 + 8 + 8);
        e.u32(start);
        e.u32(size);
        e.u32(0);
        dir.raw(e.str());
    };
    // The root's child is entry 1, the stream. It has no data of its own, as there is no mini
    // stream.
    entry(u"Root Entry", 5, 1, kEnd, 0);
    entry(u"Workbook", 2, kFree, 0, static_cast<uint32_t>(streamSize));
    // Two empty entries fill the directory sector: 4 times 128 is 512 bytes.
    entry(u"", 0, kFree, kFree, 0);
    entry(u"", 0, kFree, kFree, 0);

    Bytes out;
    out.raw(h.str());
    out.raw(stream);
    out.raw(dir.str());
    // The sectors must go out in the order in which their numbers were assigned.
    for (uint32_t v : fat) out.u32(v);
    for (uint32_t d = 0; d < nDifat; ++d) {
        for (uint32_t k = 0; k < 127; ++k) {
            // Continues after the 109 FAT sectors listed in the header.
            const uint32_t idx = 109 + d * 127 + k;
            out.u32(idx < nFat ? fatStart + idx : kFree);
        }
        out.u32(d + 1 < nDifat ? difatStart + d + 1 : kEnd);
    }
    return out.str();
}

}  // namespace

// The whole file is built in memory first, so a sheet that does not fit raises its exception
// before the target is touched.
void WriteXls(const std::string& path, const Sheet& sheet) {
    rtl::SaveBytesToFile(path, CompoundFile(Workbook(sheet)));
}

}  // namespace ui
