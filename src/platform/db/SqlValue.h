#pragma once
// One cell as the engine hands it over: the storage classes of the engine,
// nothing richer. The datasets keep their records as rows of these.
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
    static SqlValue Int(std::int64_t v) { SqlValue r; r.kind = Kind::Integer; r.i = v; return r; }
    static SqlValue Real(double v) { SqlValue r; r.kind = Kind::Float; r.f = v; return r; }
    // Empty text is null, as on the server.
    static SqlValue Text(std::string_view v) {
        SqlValue r;
        if (!v.empty()) { r.kind = Kind::Text; r.s.assign(v); }
        return r;
    }
    static SqlValue Blob(std::string_view v) { SqlValue r; r.kind = Kind::Blob; r.s.assign(v); return r; }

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

}  // namespace db
