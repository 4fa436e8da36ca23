/*
 * Turns typed text lines into items and loads them into the data sets a stand-alone certificate
 * prints from. ReadItemsFile hands an opened file to ReadItems, which returns the complete list or
 * throws at the first bad line. PrepareStandaloneForm then replaces the scratch table's rows with
 * that list before it opens the form's queries, so the parsing must come first and the form reads
 * only what the table holds.
 */
#include "host/StandaloneForm.h"

#include <QString>

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Format.h"

namespace host {

namespace {

// The grid's rows live in a temporary table of the host's session: other
// sessions never see them and the plant's tables stay as they are.
const char* const kCriaItens =
    "CREATE TEMP TABLE IF NOT EXISTS CERTIFICADO_AVULSO_ITEM"
    " (ITEM INTEGER PRIMARY KEY, DESCRICAO TEXT, PESO REAL, VOLUME REAL, NATUREZA TEXT)";

// Digits with at most one decimal comma or point.
bool parseNumber(const std::string& text, double& value) {
    // "1234,5" becomes "1234.5" and ",5" becomes 0.5, while "1.234,5" fails at its second
    // separator and "-5" at its sign. On failure `value` keeps what it had.
    std::string normalized;
    bool separator = false, digit = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            normalized += c;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            normalized += '.';
        } else {
            return false;
        }
    }
    // An empty field or a lone comma passes the loop but would make std::stod throw
    // invalid_argument, which is not caught below.
    if (!digit) return false;
    try {
        value = std::stod(normalized);  // only digits and one point: the C locale reads it
    } catch (const std::out_of_range&) {
        return false;
    }
    return true;
}

// Empty fields are kept: "a;1;" gives three, the last one empty, and an empty line gives one.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        fields.push_back(rtl::Trim(line.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

// Invalid bytes decode to the replacement character, so encoding the result again no longer gives
// the original bytes.
bool isUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString() == text;
}

}  // namespace

std::vector<ItemAvulso> ReadItems(std::istream& in, const std::string& source) {
    std::vector<ItemAvulso> items;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines still advance `number`, so errors name the line as an editor counts it.
        if (rtl::Trim(line).empty()) continue;
        auto refuse = [&](const std::string& why) {
            return std::runtime_error(source + " line " + std::to_string(number) + ": " + why);
        };
        if (!isUtf8(line)) throw refuse("not UTF-8 text");
        const std::vector<std::string> fields = split(line, ';');
        // There is no quoting, so a semicolon inside a description makes five fields and the line
        // is refused.
        if (fields.size() != 4)
            throw refuse("an item is description;weight;volumes;kind, not " + std::to_string(fields.size()) +
                         " field(s)");
        ItemAvulso item{fields[0], 0, 0, fields[3]};
        if (!parseNumber(fields[1], item.peso))
            throw refuse("the weight \"" + fields[1] + "\" is not a number such as 1234,5");
        if (!parseNumber(fields[2], item.volume))
            throw refuse("the volumes \"" + fields[2] + "\" are not a number such as 12");
        items.push_back(std::move(item));
    }
    // std::getline also stops on a read error, and without this check a truncated list would pass
    // as complete.
    if (in.bad()) throw std::runtime_error("cannot read " + source);
    return items;
}

std::vector<ItemAvulso> ReadItemsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the items file " + path);
    return ReadItems(in, path);
}

void PrepareStandaloneForm(printing::TF_CertificadoInspecaoAvulsa& form, const std::vector<ItemAvulso>& items) {
    db::Query q;
    q.SQL.Text(kCriaItens);
    q.ExecSQL();
    {
        db::JoinOrOwnTransaction tx(db::Database::Get(q.DatabaseName));
        // The table outlives a call within the session; old rows would collide with the new keys,
        // which start again at 1.
        q.SQL.Text("DELETE FROM CERTIFICADO_AVULSO_ITEM");
        q.ExecSQL();
        q.SQL.Text(
            "INSERT INTO CERTIFICADO_AVULSO_ITEM (ITEM, DESCRICAO, PESO, VOLUME, NATUREZA)"
            " VALUES (:ITEM, :DESCRICAO, :PESO, :VOLUME, :NATUREZA)");
        int order = 0;
        for (const ItemAvulso& item : items) {
            // Numbering from 1 in list order is what lets the query below return the items as
            // typed.
            q.ParamByName("ITEM").AsInteger = ++order;
            q.ParamByName("DESCRICAO").AsString = item.descricao;
            q.ParamByName("PESO").AsFloat = item.peso;
            q.ParamByName("VOLUME").AsFloat = item.volume;
            q.ParamByName("NATUREZA").AsString = item.natureza;
            q.ExecSQL();
        }
        tx.Commit();
    }

    auto open = [](printing::FormDataSet& dataSet, const char* sql) {
        dataSet.Close();
        dataSet.SQL.Text(sql);
        dataSet.Open();
    };
    open(form.Q_Certificado_Avulsa,
         "SELECT DESCRICAO, PESO, VOLUME, NATUREZA FROM CERTIFICADO_AVULSO_ITEM ORDER BY ITEM");
    // NVL puts a blank in place of a missing city or state, so the joined text keeps its " - ".
    open(form.Q_Empresa,
         "SELECT CODIGO_EMPRESA, NVL(CIDADE, ' ') || ' - ' || NVL(UF, ' ') DESCRICAO_CIDADE"
         " FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = VORLA.PKG_VORLA.Get_Empresa");
}

}  // namespace host
