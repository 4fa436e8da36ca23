/*
 * Records which lots get a document mark while a LotMarkWatch lives, and puts the result into
 * words. A temporary trigger copies each change of a lot's document columns into a temporary
 * table, Marks() folds those rows into one entry per lot, and DescribeMarks() writes one line for
 * each entry. Table and trigger belong to the connection, so only updates made through that same
 * connection are seen.
 */
#include "host/LotMarks.h"

#include <map>

#include "platform/db/SqliteStatement.h"

namespace host {

namespace {

const char* const kWatch = R"SQL(
CREATE TEMP TABLE IF NOT EXISTS HOST_LOT_MARKS (
    ID_LOTE_ENTRADA INTEGER, TIPO TEXT, NUMERO INTEGER, TIPO_ANTERIOR TEXT, NUMERO_ANTERIOR INTEGER)
)SQL";

// SQLite fires this whenever an UPDATE names one of the two columns, even if the value stays the
// same, so marking a lot again with its present document is recorded too.
const char* const kTrigger = R"SQL(
CREATE TEMP TRIGGER IF NOT EXISTS HOST_LOT_MARKS_WATCH
AFTER UPDATE OF TIPO_DOCUMENTO, NUMERO_DOCUMENTO ON main."VORLA_PCP.LOTE_ENTRADA"
BEGIN
    INSERT INTO HOST_LOT_MARKS VALUES (NEW.ID_LOTE_ENTRADA, NEW.TIPO_DOCUMENTO, NEW.NUMERO_DOCUMENTO,
                                       OLD.TIPO_DOCUMENTO, OLD.NUMERO_DOCUMENTO);
END
)SQL";

std::string kindName(const std::string& kind) {
    if (kind == "G") return "guia";
    if (kind == "C") return "certificado";
    return kind.empty() ? "no document" : "document " + kind;
}

// Gives for example "guia 12", or just "guia" when there is no number.
std::string document(const std::string& kind, const std::optional<long long>& number) {
    return kindName(kind) + (number ? " " + std::to_string(*number) : "");
}

}  // namespace

LotMarkWatch::LotMarkWatch(sqlite3* connection) : connection_(connection) {
    db::SqliteStatement(connection_, kWatch).Run();
    // IF NOT EXISTS keeps a table already on the connection, so its old rows are cleared before
    // the new watch starts.
    db::SqliteStatement(connection_, "DELETE FROM temp.HOST_LOT_MARKS").Run();
    db::SqliteStatement(connection_, kTrigger).Run();
}

// The trigger goes first: left behind without its table, it would make later updates of the lots
// fail. Exceptions are swallowed because one leaving a destructor would end the program.
LotMarkWatch::~LotMarkWatch() {
    try {
        db::SqliteStatement(connection_, "DROP TRIGGER IF EXISTS temp.HOST_LOT_MARKS_WATCH").Run();
        db::SqliteStatement(connection_, "DROP TABLE IF EXISTS temp.HOST_LOT_MARKS").Run();
    } catch (...) {}
}

std::vector<LotMark> LotMarkWatch::Marks() const {
    // The left joins keep a lot that has no order item; its order is then reported as 0. Sorting
    // by rowid gives the changes in the order they happened, which the folding below relies on.
    db::SqliteStatement changes(connection_, R"SQL(
SELECT M.ID_LOTE_ENTRADA, IP.SEQUENCIAL_PEDIDO, M.TIPO, M.NUMERO, M.TIPO_ANTERIOR, M.NUMERO_ANTERIOR
  FROM temp.HOST_LOT_MARKS M
  LEFT JOIN main."VORLA_PCP.LOTE_ENTRADA" LE ON LE.ID_LOTE_ENTRADA = M.ID_LOTE_ENTRADA
  LEFT JOIN main."VORLA_VEN.ITEM_PEDIDO_LOTE" IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
  LEFT JOIN main."VORLA_VEN.ITEM_PEDIDO" IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
 ORDER BY M.rowid)SQL");
    auto number = [&](int column) -> std::optional<long long> {
        const db::Cell c = changes.Column(column);
        if (!c.IsNumber()) return std::nullopt;
        return c.kind == db::SqlValue::Kind::Integer ? c.i : static_cast<long long>(c.Number());
    };
    auto text = [&](int column) { return std::string(changes.Column(column).Bytes()); };
    std::map<std::pair<long long, long long>, LotMark> byLot;  // by order and lot
    while (changes.Step()) {
        const long long lot = number(0).value_or(0);
        const long long order = number(1).value_or(0);
        auto [it, first] = byLot.try_emplace({order, lot});
        LotMark& m = it->second;
        // Only the first change sets the previous document, while every change overwrites the
        // current one. A lot going from guia 3 to certificado 10 and then 11 ends as certificado
        // 11, previously guia 3.
        if (first) {
            m.lot = lot;
            m.order = order;
            m.previousKind = text(4);
            m.previousNumber = number(5);
        }
        m.kind = text(2);
        m.number = number(3);
    }
    std::vector<LotMark> marks;
    for (auto& [key, mark] : byLot) marks.push_back(std::move(mark));
    return marks;
}

std::string DescribeMarks(const std::vector<LotMark>& marks) {
    if (marks.empty()) return "marked no lot\n";
    std::string lines;
    for (const auto& m : marks) {
        lines += "marked lot " + std::to_string(m.lot) + " of order " + std::to_string(m.order) + " with " +
                 document(m.kind, m.number);
        // The earlier document is named only if there was one and its kind or number differs, so a
        // reprint under the same number adds no note.
        if (!m.previousKind.empty() && (m.previousKind != m.kind || m.previousNumber != m.number))
            lines += " (was " + document(m.previousKind, m.previousNumber) + ")";
        lines += "\n";
    }
    return lines;
}

}  // namespace host
