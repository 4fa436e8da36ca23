/*
 * Converts one stored SqlValue to and from the types callers ask for, and keeps a statement's
 * parameter list in step with its text. Setters replace value and type together through SetBound,
 * while getters convert on each read and change nothing. ParamNamesOf extracts the distinct names
 * from the SQL, and Rebuild turns them into the visible list, reusing Param objects already in the
 * pool.
 */
#include "platform/db/Param.h"

#include <fstream>
#include <iterator>

#include "platform/db/DatabaseError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/rtl/Exceptions.h"

namespace db {

std::string Param::GetAsString() const { return Field::ToVariant(value_, type_).AsString(); }
void Param::SetAsString(std::string v) { SetBound(SqlValue::Text(v), FieldType::String); }
double Param::GetAsFloat() const {
    // A stored number is returned as it is, whatever type_ says; other values are converted under
    // type_.
    return value_.IsNumber() ? value_.Number() : Field::ToVariant(value_, type_).AsFloat();
}
void Param::SetAsFloat(double v) { SetBound(SqlValue::Real(v), FieldType::Float); }
// Converts as Integer whatever type was last set, unlike GetAsString, which goes by type_.
std::int64_t Param::GetAsInteger() const { return Field::ToVariant(value_, FieldType::Integer).AsInteger(); }
void Param::SetAsInteger(std::int64_t v) { SetBound(SqlValue::Int(v), FieldType::Integer); }
rtl::TDateTime Param::GetAsDateTime() const {
    return value_.IsNumber() ? value_.Number() : Field::ToVariant(value_, type_).AsDateTime();
}
void Param::SetAsDateTime(rtl::TDateTime v) { SetBound(SqlValue::Real(v), FieldType::DateTime); }
rtl::Currency Param::GetAsCurrency() const { return Field::ToVariant(value_, FieldType::Currency).AsCurrency(); }
void Param::SetAsCurrency(rtl::Currency v) { SetBound(SqlValue::Real(v.ToDouble()), FieldType::Currency); }
std::string Param::GetAsBlob() const { return value_.s; }
void Param::SetAsBlob(std::string bytes) { SetBound(SqlValue::Blob(bytes), FieldType::Blob); }
rtl::Variant Param::GetValue() const { return Field::ToVariant(value_, type_); }

void Param::SetValue(rtl::Variant v) {
    // A null variant leaves this Unknown, so the parameter is bound without a type.
    FieldType t = FieldType::Unknown;
    switch (v.Type()) {
    case rtl::VarType::Integer: t = FieldType::Integer; break;
    case rtl::VarType::Float: t = FieldType::Float; break;
    case rtl::VarType::Currency: t = FieldType::Currency; break;
    case rtl::VarType::Date: t = FieldType::DateTime; break;
    case rtl::VarType::Boolean: t = FieldType::Boolean; break;
    case rtl::VarType::Blob: t = FieldType::Blob; break;
    case rtl::VarType::Text: t = FieldType::String; break;
    case rtl::VarType::Null: break;
    }
    SetBound(Field::FromVariant(v, t), t);
}

void Param::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::EFOpenError("Cannot open file \"" + path + "\"");
    SetAsBlob(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

Param& Params::operator[](int index) {
    if (index < 0 || index >= Count()) RaiseDatabaseError("Parameter index out of range");
    return *items_[static_cast<size_t>(index)];
}

Param* Params::FindParam(const std::string& name) {
    std::string upper = AsciiUpper(name);
    // Accepts the name as written in the SQL: ":id", "id" and "ID" all find ID. The comparison is
    // exact, so stored names must be upper case.
    if (!upper.empty() && upper[0] == ':') upper.erase(0, 1);
    for (Param* p : items_)
        if (p->Name() == upper) return p;
    return nullptr;
}

Param& Params::ParamByName(const std::string& name) {
    Param* p = FindParam(name);
    if (!p) RaiseDatabaseError("Parameter '" + name + "' not found");
    return *p;
}

// Only items_ is cleared; pool_ keeps owning each Param made so far. If the text goes from :A and
// :B to :A alone and back, B returns with its old value. Pointers to a Param stay valid too, since
// growing pool_ moves the unique_ptrs and not the objects.
void Params::Rebuild(const std::vector<std::string>& upperNames) {
    items_.clear();
    for (const auto& name : upperNames) {
        Param* found = nullptr;
        for (auto& p : pool_)
            if (p->Name() == name) found = p.get();
        if (!found) {
            pool_.push_back(std::make_unique<Param>(name));
            found = pool_.back().get();
        }
        items_.push_back(found);
    }
}

// Repeated names are dropped, so ":X + :Y + :X" gives X, Y, and one Param serves both places of X.
std::vector<std::string> ParamNamesOf(const std::string& sql) {
    std::vector<std::string> names;
    for (const auto& t : TokenizeSql(sql)) {
        if (t.kind != SqlToken::Kind::Param) continue;
        std::string n = t.ParamName();
        bool seen = false;
        for (const auto& x : names)
            if (x == n) {
                seen = true;
                break;
            }
        if (!seen) names.push_back(std::move(n));
    }
    return names;
}

}  // namespace db
