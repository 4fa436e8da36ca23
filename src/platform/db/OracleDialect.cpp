/*
 * Turns tokenised server SQL into an ordered list of steps for SQLite and cuts scripts into single
 * statements. TranslateOracle runs one Translator over the text: Run decides between a server
 * block and a plain statement, and SQL that has to be rewritten goes through Translate, which
 * hands most words to Word. Parameter slots belong to the whole program rather than to one step,
 * so a name used in two statements of a block shares one number. Names are built the same way at
 * definition and at use, because the dotted text inside the quotes is the object's real name in
 * the embedded database. SplitSqlScript works apart from the Translator and only measures token
 * lengths.
 */
#include "platform/db/OracleDialect.h"

#include <cctype>
#include <map>

#include "platform/db/DatabaseError.h"
#include "platform/db/SqlTokenizer.h"

namespace db {

namespace {

using Kind = SqlToken::Kind;

// Entries must be upper case: IsServerSchema compares exactly, and its caller folds the word
// first. A schema left out of this list keeps its dotted form and is not joined into one quoted
// name.
const char* const kSchemas[] = {"VORLA",     "VORLA_VEN", "VORLA_FIN", "VORLA_FIS",
                                "VORLA_MAT", "VORLA_FRO", "VORLA_RH",  "VORLA_PCP"};

// Doubles embedded quotes, the reverse of what PartName undoes, so A"B comes out as "A""B".
std::string QuoteName(const std::string& name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Gives the bare name under which parts are joined and looked up: a quoted name keeps its case, a
// plain word is folded. Thus romaneio and "ROMANEIO" give the same part, while "Romaneio" stays
// different.
std::string PartName(const SqlToken& t) {
    if (t.kind == Kind::QuotedName) {
        std::string r;
        std::string_view in = t.text.substr(1, t.text.size() - 2);
        for (size_t i = 0; i < in.size(); ++i) {
            r += in[i];
            // A doubled quote stands for one quote character; the first was just copied, so the
            // second is skipped.
            if (in[i] == '"' && i + 1 < in.size() && in[i + 1] == '"') ++i;
        }
        return r;
    }
    return AsciiUpper(t.text);
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string r;
    for (size_t i = 0; i < count; ++i) {
        if (i) r += '.';
        r += parts[i];
    }
    return r;
}

// Lives for one translation. It holds views of the caller's text and references to the catalog and
// the program, so all three must outlive it; the finished program owns its strings.
class Translator {
public:
    Translator(std::string_view sql, DialectCatalog& catalog, SqlProgram& program)
        : sql_(sql), toks_(TokenizeSql(sql)), catalog_(catalog), program_(program) {}

    void Run() {
        // Text without a significant token leaves the program with no steps, which is not an
        // error.
        size_t first = NextSig(0);
        if (first >= toks_.size()) return;
        const SqlToken& t = toks_[first];
        if (t.IsWord("DECLARE")) Unsupported();
        if (t.IsWord("BEGIN")) {
            // BEGIN opens either a SQLite transaction or a server block, and only the next token
            // tells them apart. "BEGIN IMMEDIATE" and a bare "BEGIN;" go on as ordinary SQL, while
            // "BEGIN VORLA.PKG.X; END;" goes to Block.
            size_t after = NextSig(first + 1);
            bool transaction = after >= toks_.size() || toks_[after].IsPunct(";") ||
                               toks_[after].IsWord("TRANSACTION") || toks_[after].IsWord("IMMEDIATE") ||
                               toks_[after].IsWord("DEFERRED") || toks_[after].IsWord("EXCLUSIVE");
            if (!transaction) return Block(first + 1);
        }
        size_t end = toks_.size();
        // A trailing semicolon is not part of the statement.
        size_t last = PrevSig(end);
        if (last < end && toks_[last].IsPunct(";")) end = last;
        Statement(first, end);
    }

private:
    // Returns i itself when that token is significant, so callers pass the index after the current
    // one. The scan runs to the end of all tokens and not to the end of a statement, so each
    // result has to be compared with the caller's own limit before use.
    size_t NextSig(size_t i) const {
        while (i < toks_.size() && !toks_[i].Significant()) ++i;
        return i;
    }
    // Last significant token before i, or toks_.size() when there is none.
    size_t PrevSig(size_t i) const {
        // Steps down before testing, so the token at i itself is excluded and toks_.size() is a
        // valid start.
        while (i > 0) {
            --i;
            if (toks_[i].Significant()) return i;
        }
        return toks_.size();
    }

    [[noreturn]] void Unsupported() const {
        RaiseDatabaseError("server block construct not supported by the embedded engine", std::string(sql_));
    }

    // The parts of a dotted name after the one at i (each a word or a quoted
    // name), added to parts; returns the index of the name's last part.
    size_t MoreNameParts(size_t i, size_t to, std::vector<std::string>& parts) const {
        // The dot and the name must follow directly, with no white space token between them. A dot
        // followed by something else, as in T.*, is left unread for the caller to emit.
        while (i + 2 < to && toks_[i + 1].IsPunct(".") &&
               (toks_[i + 2].kind == Kind::Word || toks_[i + 2].kind == Kind::QuotedName)) {
            parts.push_back(PartName(toks_[i + 2]));
            i += 2;
        }
        return i;
    }

    void AddStep(SqlProgram::Step::Kind kind, std::string text = {}) {
        program_.steps.push_back({kind, std::move(text)});
    }

    // One statement between [from, to): a plain statement or one of the
    // commands the dialect handles itself.
    void Statement(size_t from, size_t to) {
        size_t f = NextSig(from);
        // An empty range adds no step.
        if (f >= to) return;
        const SqlToken& t = toks_[f];
        // Commit and rollback become step kinds of their own instead of SQL text, so whoever runs
        // the program can handle the transaction itself.
        if (t.IsWord("COMMIT")) return AddStep(SqlProgram::Step::Kind::Commit);
        if (t.IsWord("ROLLBACK")) return AddStep(SqlProgram::Step::Kind::Rollback);
        if (t.IsWord("SET")) {
            size_t r = NextSig(f + 1);
            if (r < to && toks_[r].IsWord("ROLE")) {
                // A missing name gives a SetRole step with empty text. Any other SET falls through
                // and is translated as plain SQL.
                size_t name = NextSig(r + 1);
                // Only the role's name goes on; its password stays here.
                return AddStep(SqlProgram::Step::Kind::SetRole, name < to ? PartName(toks_[name]) : std::string());
            }
        }
        if (t.IsWord("CREATE")) {
            size_t s = NextSig(f + 1);
            if (s < to && toks_[s].IsWord("SEQUENCE")) return CreateSequence(NextSig(s + 1), to);
            if (s < to && toks_[s].IsWord("OR")) {
                size_t r = NextSig(s + 1), v = NextSig(r + 1);
                if (r < to && toks_[r].IsWord("REPLACE") && v < to && toks_[v].IsWord("VIEW")) {
                    // The view is dropped and created again.
                    size_t name = NextSig(v + 1);
                    // Points at the last token of the dotted name. The name's range is therefore
                    // up to nameEnd + 1, since Translate excludes its upper bound.
                    size_t nameEnd = name;
                    while (nameEnd + 2 < to && toks_[nameEnd + 1].IsPunct(".")) nameEnd += 2;
                    // SQLite has no CREATE OR REPLACE VIEW, so two steps do the work, in this
                    // order. IF EXISTS lets the first creation pass, when there is nothing to
                    // drop.
                    AddStep(SqlProgram::Step::Kind::Sql, "DROP VIEW IF EXISTS " + Translate(name, nameEnd + 1));
                    AddStep(SqlProgram::Step::Kind::Sql, "CREATE VIEW " + Translate(name, to));
                    return;
                }
            }
        }
        AddStep(SqlProgram::Step::Kind::Sql, Translate(from, to));
    }

    // Stores the sequence as a row of ORA_SEQUENCES, which the NEXTVAL and CURRVAL functions read
    // by the same dotted name that Word passes to them.
    void CreateSequence(size_t from, size_t to) {
        std::vector<std::string> parts;
        size_t i = from;
        if (i >= to) Unsupported();
        parts.push_back(PartName(toks_[i]));
        while (i + 2 < to && toks_[i + 1].IsPunct(".")) {
            parts.push_back(PartName(toks_[i + 2]));
            i += 2;
        }
        // The values used when the statement gives no START WITH or INCREMENT BY.
        long long start = 1, increment = 1;
        for (size_t j = i + 1; j < to; ++j) {
            if (!toks_[j].Significant()) continue;
            // Reads an optionally negative number after token k and returns it with the index of
            // its last token, so the loop can continue behind it. The minus is a token of its own,
            // hence the separate step for INCREMENT BY -1.
            auto numberAfter = [&](size_t k) {
                size_t n = NextSig(k + 1);
                bool negative = false;
                if (n < to && toks_[n].IsPunct("-")) {
                    negative = true;
                    n = NextSig(n + 1);
                }
                if (n >= to || toks_[n].kind != Kind::Number) Unsupported();
                long long v = std::stoll(std::string(toks_[n].text));
                return std::pair<long long, size_t>(negative ? -v : v, n);
            };
            // Only the words WITH and BY are looked for, each followed by its number; START and
            // INCREMENT need no test. Other options are passed over and have no effect.
            if (toks_[j].IsWord("WITH")) {
                auto [v, n] = numberAfter(j);
                start = v;
                j = n;
            } else if (toks_[j].IsWord("BY")) {
                auto [v, n] = numberAfter(j);
                increment = v;
                j = n;
            }
        }
        // The table is made on demand, ahead of the insert that needs it, and an existing one is
        // kept.
        AddStep(SqlProgram::Step::Kind::Sql,
                "CREATE TABLE IF NOT EXISTS ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
                "INCREMENT_BY INTEGER NOT NULL)");
        // LAST_VALUE starts one increment below the first value because NEXTVAL adds before it
        // returns. START WITH 100 INCREMENT BY 10 stores 90, so the first NEXTVAL yields 100. NAME
        // is the primary key, so creating the same sequence twice fails.
        AddStep(SqlProgram::Step::Kind::Sql, "INSERT INTO ORA_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('" +
                                                 Join(parts, parts.size()) + "', " + std::to_string(start - increment) +
                                                 ", " + std::to_string(increment) + ")");
    }

    // BEGIN ... END; : every statement of the body becomes a step.
    void Block(size_t bodyStart) {
        // Tells the runner that the steps stand or fall together.
        program_.block = true;
        // Looks backwards for the closing END, with or without its semicolon. Anything else in
        // last place, such as a label after END, is refused.
        size_t end = PrevSig(toks_.size());
        if (end < toks_.size() && toks_[end].IsPunct(";")) end = PrevSig(end);
        if (end >= toks_.size() || !toks_[end].IsWord("END")) Unsupported();
        size_t stmtStart = bodyStart;
        int depth = 0;
        // The loop includes END itself, so a last statement lacking its semicolon is still taken.
        // When the semicolon is there, the final range is empty and BlockStatement ignores it.
        // Semicolons inside parentheses do not split.
        for (size_t i = bodyStart; i <= end; ++i) {
            const SqlToken& t = toks_[i];
            if (t.IsPunct("(")) ++depth;
            else if (t.IsPunct(")")) --depth;
            else if ((t.IsPunct(";") && depth == 0) || i == end) {
                BlockStatement(stmtStart, i);
                stmtStart = i + 1;
            }
        }
    }

    void BlockStatement(size_t from, size_t to) {
        size_t f = NextSig(from);
        if (f >= to) return;
        const SqlToken& t = toks_[f];
        // The server's NULL statement does nothing, so it needs no step.
        if (t.IsWord("NULL")) return;
        static const char* const sqlWords[] = {"INSERT", "UPDATE", "DELETE", "SELECT",
                                               "MERGE",  "WITH",   "COMMIT", "ROLLBACK"};
        // SQL statements take the same path as outside a block, so COMMIT and ROLLBACK become
        // their own step kinds here too.
        for (const char* w : sqlWords)
            if (t.IsWord(w)) return Statement(from, to);
        static const char* const plsql[] = {"FOR",   "IF",      "LOOP",  "WHILE", "DECLARE",
                                            "BEGIN", "EXECUTE", "RAISE", "RETURN"};
        // Control flow has no counterpart in a flat list of steps. Refusing it here keeps words
        // such as IF from being taken for a procedure name below.
        for (const char* w : plsql)
            if (t.IsWord(w)) Unsupported();
        if (t.kind != Kind::Word && t.kind != Kind::QuotedName) Unsupported();
        // A procedure call: the dotted name is always the registered routine.
        std::vector<std::string> parts{PartName(t)};
        size_t i = MoreNameParts(f, to, parts);
        size_t next = NextSig(i + 1);
        // SQLite has no procedure call, so the routine runs as a function in a SELECT.
        // VORLA.PKG_X.GRAVA(:A, 1) becomes SELECT "VORLA.PKG_X.GRAVA"(?1, 1), and a call written
        // without parentheses gets an empty pair.
        std::string call = "SELECT " + QuoteName(Join(parts, parts.size()));
        if (next >= to || !toks_[next].IsPunct("(")) call += "()";
        call += Translate(i + 1, to);
        AddStep(SqlProgram::Step::Kind::Sql, call);
    }

    // Slots are numbered from 1, as SQLite's ?N is: :EMP, :DATA, :EMP give ?1, ?2, ?1. The slot is
    // the size of params after the push, which keeps slot N at params[N-1].
    int ParamSlot(const std::string& name) {
        auto it = slots_.find(name);
        if (it != slots_.end()) return it->second;
        program_.params.push_back(name);
        int slot = static_cast<int>(program_.params.size());
        slots_.emplace(name, slot);
        return slot;
    }

    // Follows the start of DELETE and UPDATE: after the verb a table is expected, after the table
    // perhaps an alias. SQLite wants AS before an alias in these two statements, so Translate has
    // to know where one can stand.
    enum class AliasState { None, ExpectTable, ExpectAlias };

    // Rewrites the tokens of [from, to) in one pass. Insignificant tokens are copied through,
    // which keeps the statement's spacing. Alias and UPDATE tracking start afresh on each call;
    // only the parameter slots carry over.
    std::string Translate(size_t from, size_t to) {
        std::string out;
        out.reserve(static_cast<size_t>(sql_.size() * 1.2) + 16);
        AliasState alias = AliasState::None;
        bool updating = false;  // inside an UPDATE before its WHERE
        int depth = 0;
        const SqlToken* prev = nullptr;  // last significant token
        for (size_t i = from; i < to; ++i) {
            const SqlToken& t = toks_[i];
            if (!t.Significant()) {
                out += t.text;
                continue;
            }
            if (alias == AliasState::ExpectAlias) {
                alias = AliasState::None;
                // A word here is an alias unless it continues the statement: DELETE FROM T R WHERE
                // becomes DELETE FROM T AS R WHERE. The state was cleared just before, so only the
                // token right after the table is tested.
                if (t.kind == Kind::Word && !t.IsWord("WHERE") && !t.IsWord("SET") && !t.IsWord("RETURNING") &&
                    !t.IsWord("AS"))
                    out += "AS ";
            }
            switch (t.kind) {
            // Only the literal that is exactly two quotes becomes NULL; longer strings pass
            // unchanged.
            case Kind::String: out += t.text == "''" ? std::string_view("NULL") : t.text; break;
            case Kind::Param:
                out += '?';
                out += std::to_string(ParamSlot(t.ParamName()));
                break;
            case Kind::Word: {
                // The targets of an UPDATE's SET list take no qualifier here:
                // "SET R.VALOR = 1" becomes "SET VALOR = 1".
                if (updating && prev && (prev->IsWord("SET") || (prev->IsPunct(",") && depth == 0)) && i + 2 < to &&
                    toks_[i + 1].IsPunct(".") && toks_[i + 2].kind == Kind::Word) {
                    // The equals sign confirms that this is a target. Commas inside parentheses do
                    // not count, so function arguments in an assigned value keep their qualifiers.
                    size_t eq = NextSig(i + 3);
                    if (eq < to && toks_[eq].IsPunct("=")) {
                        i += 2;
                        out += AsciiUpper(toks_[i].text);
                        prev = &toks_[i];
                        break;
                    }
                }
                // Only an UPDATE that opens a statement counts, so the word in a FOR UPDATE clause
                // changes nothing.
                if (t.IsWord("UPDATE") && (!prev || prev->IsPunct(";"))) updating = true;
                // A WHERE inside a subquery has depth above 0 and does not end the SET list: in
                // SET A = (SELECT X FROM T WHERE Y = 1), R.B = 2 the target R.B still loses its
                // qualifier.
                if (t.IsWord("WHERE") && depth == 0) updating = false;
                size_t consumed = Word(i, to, prev, out);
                // FROM is skipped while waiting for the table, so DELETE T and DELETE FROM T reach
                // the alias check alike.
                if (alias == AliasState::ExpectTable && !t.IsWord("FROM")) alias = AliasState::ExpectAlias;
                if (t.IsWord("DELETE") || (t.IsWord("UPDATE") && (!prev || prev->IsPunct(";"))))
                    alias = AliasState::ExpectTable;
                i = consumed;
                break;
            }
            default:
                if (t.IsPunct("(") && i + 2 < to && toks_[i + 1].IsPunct("+") && toks_[i + 2].IsPunct(")"))
                    RaiseDatabaseError("the outer join operator (+) is not supported: write an ANSI join",
                                       std::string(sql_));
                if (t.IsPunct("(")) ++depth;
                if (t.IsPunct(")")) --depth;
                // Numbers divide as numbers: 5 / 2 is 2.5 on the server,
                // never the integer quotient.
                if (t.IsPunct("/")) out += "* 1.0 ";
                // The factor goes before the slash: 5 / 2 becomes 5 * 1.0 / 2, which SQLite works
                // out from left to right as 5.0 / 2.
                out += t.text;
                if (alias == AliasState::ExpectTable && t.kind == Kind::QuotedName) alias = AliasState::ExpectAlias;
                break;
            }
            // Word may have consumed a whole dotted name, so prev is its last part and not the
            // token the loop started with.
            prev = &toks_[i];
        }
        return out;
    }

    // Emits the word at i (and the dotted name it may begin); returns the
    // index of the last token consumed.
    size_t Word(size_t i, size_t to, const SqlToken* prev, std::string& out) {
        const SqlToken& t = toks_[i];
        std::string upper = AsciiUpper(t.text);
        const bool afterDot = prev && prev->IsPunct(".");
        size_t next = NextSig(i + 1);
        const bool callFollows = next < to && toks_[next].IsPunct("(");

        // A word after a dot is a column or member, even when it is spelled like a schema. Only a
        // schema that begins a name is rewritten.
        if (!afterDot && IsServerSchema(upper) && i + 2 < to && toks_[i + 1].IsPunct(".") &&
            (toks_[i + 2].kind == Kind::Word || toks_[i + 2].kind == Kind::QuotedName)) {
            std::vector<std::string> parts{upper};
            size_t j = MoreNameParts(i, to, parts);
            size_t after = NextSig(j + 1);
            const bool parenAfter = after < to && toks_[after].IsPunct("(");
            const std::string& last = parts.back();
            // VORLA_VEN.SEQ.NEXTVAL becomes NEXTVAL('VORLA_VEN.SEQ'). At least three parts are
            // needed, so a table that is itself called NEXTVAL is not caught.
            if (parts.size() >= 3 && (last == "NEXTVAL" || last == "CURRVAL")) {
                out += last + "('" + Join(parts, parts.size() - 1) + "')";
                return j;
            }
            // Emits the first count parts as one function name. The empty parentheses are added
            // only when the name ends there and the text has none.
            auto function = [&](size_t count) {
                out += QuoteName(Join(parts, count));
                if (!parenAfter && count == parts.size()) out += "()";
            };
            if (parts.size() >= 3 && catalog_.IsServerFunction(Join(parts, 3))) {
                function(3);
                for (size_t k = 3; k < parts.size(); ++k) out += "." + parts[k];
                return j;
            }
            // With a parenthesis following, no lookup is needed: a function call and the column
            // list of an INSERT both want just the quoted name, which the code below writes.
            if (parts.size() == 2 && !parenAfter && catalog_.IsServerFunction(Join(parts, 2))) {
                function(2);
                return j;
            }
            // Schema and object form the stored name and the rest stays dotted:
            // VORLA_VEN.ROMANEIO.NUMERO becomes "VORLA_VEN.ROMANEIO".NUMERO.
            out += QuoteName(Join(parts, 2));
            for (size_t k = 2; k < parts.size(); ++k) out += "." + parts[k];
            return j;
        }
        if (upper == "ROWNUM")
            RaiseDatabaseError("ROWNUM is not supported: write the condition another way", std::string(sql_));
        // These words are replaced only when they stand alone. A column such as R.USER, or a word
        // already followed by a parenthesis, stays as it is.
        if (!afterDot && !callFollows) {
            if (upper == "SYSDATE") {
                out += "SYSDATE()";
                return i;
            }
            if (upper == "USER") {
                out += "ORA_USER()";
                return i;
            }
            if (upper == "DUAL" && prev && prev->IsWord("FROM")) {
                // The subquery supplies the single row that a SELECT from DUAL counts on, and its
                // alias keeps references to DUAL valid.
                out += "(SELECT 'X' AS DUMMY) AS DUAL";
                return i;
            }
        }
        if (upper == "MINUS") upper = "EXCEPT";
        out += upper;
        // SQLite demands FROM after DELETE, so it is added when the next significant token is
        // something else.
        if (upper == "DELETE" && !(next < to && toks_[next].IsWord("FROM"))) out += " FROM";
        return i;
    }

    std::string_view sql_;
    std::vector<SqlToken> toks_;
    DialectCatalog& catalog_;
    SqlProgram& program_;
    // Finds a parameter's slot by name; it must stay in step with program_.params, which holds the
    // same names in slot order.
    std::map<std::string, int> slots_;
};

}  // namespace

bool IsServerSchema(std::string_view upperName) {
    for (const char* s : kSchemas)
        if (upperName == s) return true;
    return false;
}

SqlProgram TranslateOracle(std::string_view sql, DialectCatalog& catalog) {
    SqlProgram program;
    Translator(sql, catalog, program).Run();
    return program;
}

// Cuts the script by summing token lengths, so the tokens must cover every character, white space
// included, for the offsets to be right.
std::vector<std::string> SplitSqlScript(std::string_view script) {
    std::vector<std::string> out;
    auto toks = TokenizeSql(script);
    size_t start = 0;
    int beginDepth = 0;
    bool trigger = false, block = false;
    const SqlToken* first = nullptr;
    // Drops pieces made only of white space, such as the line ends after the last semicolon. A
    // piece holding just a comment is kept.
    auto flush = [&](size_t endOffset) {
        std::string_view stmt = script.substr(start, endOffset - start);
        bool any = false;
        for (char c : stmt)
            if (!std::isspace(static_cast<unsigned char>(c))) {
                any = true;
                break;
            }
        if (any) out.emplace_back(stmt);
    };
    size_t offset = 0;
    for (const auto& t : toks) {
        size_t tokEnd = offset + t.text.size();
        if (t.Significant()) {
            if (!first) {
                first = &t;
                block = t.IsWord("BEGIN") || t.IsWord("DECLARE");
                if (block) beginDepth = 1;
            } else if (first->IsWord("CREATE") && t.IsWord("TRIGGER")) {
                // TRIGGER may come anywhere after CREATE, so CREATE TEMP TRIGGER is recognised as
                // well.
                trigger = true;
            }
            // BEGIN and CASE open what END closes.
            if ((trigger || block) && (t.IsWord("BEGIN") || t.IsWord("CASE")) && &t != first) ++beginDepth;
            // In a trigger, BEGIN raises the depth to 1 and a CASE inside it to 2; their ENDs
            // bring it back to 0, and only then does a semicolon end the statement. Plain
            // statements are not counted and stay at 0.
            if ((trigger || block) && t.IsWord("END")) --beginDepth;
            if (t.IsPunct(";") && beginDepth <= 0) {
                // The semicolon stays with its statement; Translator::Run leaves it out later.
                flush(tokEnd);
                start = tokEnd;
                first = nullptr;
                trigger = block = false;
                beginDepth = 0;
            }
        }
        offset = tokEnd;
    }
    // Takes a last statement that has no semicolon.
    flush(script.size());
    return out;
}

}  // namespace db
