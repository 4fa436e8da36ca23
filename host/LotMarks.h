#pragma once
// What a print changed in the production lots: the host watches its own
// connection while the module prints, so that it can tell the user which
// lots now carry which document (and which document they carried before).
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace host {

struct LotMark {
    long long lot = 0;                // ID_LOTE_ENTRADA
    long long order = 0;              // the order whose item shipped the lot
    std::string kind;                 // TIPO_DOCUMENTO: 'C' certificate, 'G' guide
    std::optional<long long> number;  // NUMERO_DOCUMENTO
    std::string previousKind;
    std::optional<long long> previousNumber;
};

// Records every change of a lot's document on the connection from its
// creation on (a temporary trigger of the connection: other sessions' marks
// are not seen); removes the trigger when it goes.
class LotMarkWatch {
public:
    explicit LotMarkWatch(sqlite3* connection);
    ~LotMarkWatch();
    LotMarkWatch(const LotMarkWatch&) = delete;
    LotMarkWatch& operator=(const LotMarkWatch&) = delete;

    // One entry per lot, by order and lot: its first document before and its
    // last one after the changes.
    std::vector<LotMark> Marks() const;

private:
    sqlite3* connection_;
};

// The lines the print command writes on stdout: "marked lot L of order O
// with guia N (was certificado M)" per lot, or "marked no lot".
std::string DescribeMarks(const std::vector<LotMark>& marks);

}  // namespace host
