#pragma once
// One cell as the engine hands it over: the storage classes of the engine,
// nothing richer. SqlValue owns its bytes; Cell only looks at bytes that
// something else holds (a dataset's record store, an edit buffer, a
// statement's current row) and is what the datasets keep in their records.
#include <cstdint>
#include <string>
#include <string_view>

namespace db {

struct SqlValue {
    enum class Kind : std::uint8_t { Null, Integer, Float, Text, Blob };

    Kind kind = Kind::Null;
    union {
        std::int64_t i = 0;  // Integer
        double f;            // Float
    };
    std::string s;  // text (UTF-8) or blob bytes

    static SqlValue Null() { return {}; }
    static SqlValue Int(std::int64_t v) {
        SqlValue r;
        r.kind = Kind::Integer;
        r.i = v;
        return r;
    }
    static SqlValue Real(double v) {
        SqlValue r;
        r.kind = Kind::Float;
        r.f = v;
        return r;
    }
    // Empty text is null, as on the server.
    static SqlValue Text(std::string_view v) {
        SqlValue r;
        if (!v.empty()) {
            r.kind = Kind::Text;
            r.s.assign(v);
        }
        return r;
    }
    static SqlValue Blob(std::string_view v) {
        SqlValue r;
        r.kind = Kind::Blob;
        r.s.assign(v);
        return r;
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    double Number() const { return kind == Kind::Integer ? static_cast<double>(i) : f; }

    bool operator==(const SqlValue& o) const {
        if (kind != o.kind) {
            if (IsNumber() && o.IsNumber()) return Number() == o.Number();
            return false;
        }
        switch (kind) {
        case Kind::Null: return true;
        case Kind::Integer: return i == o.i;
        case Kind::Float: return f == o.f;
        default: return s == o.s;
        }
    }
};

// A look at one value: a number, or text / blob bytes held elsewhere. Small
// enough to pass by value; valid as long as what holds the bytes.
struct Cell {
    union {
        std::int64_t i = 0;  // Integer
        double f;            // Float
        const char* p;       // Text, Blob
    };
    std::uint32_t size = 0;  // bytes of a text or blob
    SqlValue::Kind kind = SqlValue::Kind::Null;
    // Named, so that a copy moves all sixteen bytes at once instead of
    // stitching thirteen together.
    std::uint8_t padding[3] = {};

    static Cell Int(std::int64_t v) {
        Cell c;
        c.kind = SqlValue::Kind::Integer;
        c.i = v;
        return c;
    }
    static Cell Real(double v) {
        Cell c;
        c.kind = SqlValue::Kind::Float;
        c.f = v;
        return c;
    }
    // Empty text is null, as on the server.
    static Cell Text(std::string_view v) {
        Cell c;
        if (!v.empty()) {
            c.kind = SqlValue::Kind::Text;
            c.p = v.data();
            c.size = static_cast<std::uint32_t>(v.size());
        }
        return c;
    }
    static Cell Blob(std::string_view v) {
        Cell c;
        c.kind = SqlValue::Kind::Blob;
        c.p = v.data();
        c.size = static_cast<std::uint32_t>(v.size());
        return c;
    }
    // A look at an owned value.
    static Cell Of(const SqlValue& v) {
        switch (v.kind) {
        case SqlValue::Kind::Integer: return Int(v.i);
        case SqlValue::Kind::Float: return Real(v.f);
        case SqlValue::Kind::Text: return Text(v.s);
        case SqlValue::Kind::Blob: return Blob(v.s);
        default: return {};
        }
    }

    bool IsNull() const { return kind == SqlValue::Kind::Null; }
    bool IsNumber() const { return kind == SqlValue::Kind::Integer || kind == SqlValue::Kind::Float; }
    bool IsBytes() const { return kind == SqlValue::Kind::Text || kind == SqlValue::Kind::Blob; }
    double Number() const { return kind == SqlValue::Kind::Integer ? static_cast<double>(i) : f; }
    std::string_view Bytes() const { return IsBytes() ? std::string_view(p, size) : std::string_view(); }

    // An owned copy.
    SqlValue Value() const {
        SqlValue v;
        v.kind = kind;
        switch (kind) {
        case SqlValue::Kind::Integer: v.i = i; break;
        case SqlValue::Kind::Float: v.f = f; break;
        case SqlValue::Kind::Text:
        case SqlValue::Kind::Blob: v.s.assign(p, size); break;
        default: break;
        }
        return v;
    }
};

static_assert(sizeof(Cell) == 16, "a record's cells are packed sixteen bytes each");

}  // namespace db
