/*
 * Converts between the cells a dataset stores and the typed values callers read and write. A read
 * takes the cell at this field's index and goes through ToVariant, unless the cell's kind already
 * gives the answer. The typed setters wrap their value in a Variant, pass it through FromVariant
 * and end in Assign, which hands it to the dataset. The field holds no value itself, so what it
 * returns depends on the dataset's current record.
 */
#include "platform/db/Field.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SaveFile.h"

namespace db {

// Members are initialized in the order the class declares them, so name_ must stay declared before
// upperName_, which is built from it; the name parameter has been moved from by then.
Field::Field(DataSet& dataset, std::string name, FieldType type, int index, int size)
    : dataset_(dataset),
      name_(std::move(name)),
      upperName_(AsciiUpper(name_)),
      type_(type),
      index_(index),
      size_(size) {}

const Cell& Field::Current() const { return dataset_.CurrentCell(index_); }

void Field::Assign(SqlValue v) {
    // Clear, the typed setters and LoadFromFile all write through here, so this one check covers
    // them.
    if (ReadOnly) RaiseDatabaseError("Field '" + name_ + "' cannot be modified");
    dataset_.SetCurrentCell(index_, std::move(v));
}

bool Field::IsNull() const { return Current().IsNull(); }
void Field::Clear() { Assign(SqlValue::Null()); }

// The cell's kind decides first and the field's type second, because a stored value need not match
// the declared type. Blob bytes stay bytes for every type. Text becomes bytes only in a Blob field
// and otherwise stays text, even in an Integer field, which leaves the parsing to the Variant.
rtl::Variant Field::ToVariant(const Cell& v, FieldType type) {
    switch (v.kind) {
    case SqlValue::Kind::Null: return rtl::Variant();
    case SqlValue::Kind::Blob: return rtl::Variant(rtl::Bytes(v.Bytes().begin(), v.Bytes().end()));
    case SqlValue::Kind::Text:
        switch (type) {
        case FieldType::Blob: return rtl::Variant(rtl::Bytes(v.Bytes().begin(), v.Bytes().end()));
        default: return rtl::Variant(std::string(v.Bytes()));
        }
    default: break;
    }
    const double d = v.Number();
    switch (type) {
    case FieldType::Unknown: return v.kind == SqlValue::Kind::Integer ? rtl::Variant(v.i) : rtl::Variant(d);
    // An integer cell is passed on as stored, since a double cannot hold every integer beyond
    // 2^53. Other numbers are rounded with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case FieldType::Integer: return rtl::Variant(v.kind == SqlValue::Kind::Integer ? v.i : std::llround(d));
    case FieldType::Currency: return rtl::Variant(rtl::Currency::FromDouble(d));
    case FieldType::DateTime: return rtl::Variant::FromDate(d);
    case FieldType::Boolean: return rtl::Variant(d != 0);
    case FieldType::String:
    case FieldType::Memo: return rtl::Variant(rtl::Variant(d).AsString());
    default: return rtl::Variant(d);
    }
}

// The field's type picks the stored kind, whatever type the value came in: currency and dates
// become reals, booleans 1 or 0. Because empty text turns into null, SetAsString with an empty
// string has the same effect as Clear.
SqlValue Field::FromVariant(const rtl::Variant& v, FieldType type) {
    if (v.IsNull()) return SqlValue::Null();
    // Empty text is null whatever the field's type, as on the server.
    if (v.Type() == rtl::VarType::Text && v.AsString().empty()) return SqlValue::Null();
    switch (type) {
    case FieldType::Integer: return SqlValue::Int(v.AsInteger());
    case FieldType::Float: return SqlValue::Real(v.AsFloat());
    case FieldType::Currency: return SqlValue::Real(v.AsCurrency().ToDouble());
    case FieldType::DateTime: return SqlValue::Real(v.AsDateTime());
    case FieldType::Boolean: return SqlValue::Int(v.AsBoolean() ? 1 : 0);
    case FieldType::String:
    case FieldType::Memo: return SqlValue::Text(v.AsString());
    case FieldType::Blob: {
        rtl::Bytes b = v.AsBytes();
        return SqlValue::Blob(std::string(b.begin(), b.end()));
    }
    case FieldType::Unknown: break;
    }
    // A field of Unknown type lets the value's own type choose the kind instead.
    switch (v.Type()) {
    case rtl::VarType::Integer: return SqlValue::Int(v.AsInteger());
    case rtl::VarType::Float:
    case rtl::VarType::Date: return SqlValue::Real(v.AsFloat());
    case rtl::VarType::Currency: return SqlValue::Real(v.AsCurrency().ToDouble());
    case rtl::VarType::Boolean: return SqlValue::Int(v.AsBoolean() ? 1 : 0);
    case rtl::VarType::Blob: {
        rtl::Bytes b = v.AsBytes();
        return SqlValue::Blob(std::string(b.begin(), b.end()));
    }
    default: return SqlValue::Text(v.AsString());
    }
}

std::string Field::GetAsString() const {
    const Cell& c = Current();
    if (c.IsBytes()) return std::string(c.Bytes());
    // Null reads as an empty string, so callers that must tell null from empty text have to ask
    // IsNull.
    if (c.IsNull()) return {};
    return ToVariant(c, type_).AsString();
}
void Field::SetAsString(std::string v) { Assign(FromVariant(rtl::Variant(std::move(v)), type_)); }

double Field::GetAsFloat() const {
    const Cell& c = Current();
    // A numeric cell is returned without the field type's conversion: 2.5 stored in an Integer
    // field reads as 2.5 here but as 3 through GetAsInteger.
    if (c.IsNumber()) return c.Number();
    return ToVariant(c, type_).AsFloat();
}
void Field::SetAsFloat(double v) { Assign(FromVariant(rtl::Variant(v), type_)); }

std::int64_t Field::GetAsInteger() const {
    const Cell& c = Current();
    if (c.kind == SqlValue::Kind::Integer) return c.i;
    return ToVariant(c, type_).AsInteger();
}
void Field::SetAsInteger(std::int64_t v) { Assign(FromVariant(rtl::Variant(v), type_)); }

rtl::TDateTime Field::GetAsDateTime() const {
    const Cell& c = Current();
    if (c.IsNumber()) return c.Number();
    return ToVariant(c, type_).AsDateTime();
}
void Field::SetAsDateTime(rtl::TDateTime v) { Assign(FromVariant(rtl::Variant::FromDate(v), type_)); }

rtl::Currency Field::GetAsCurrency() const {
    const Cell& c = Current();
    if (c.IsNumber()) return rtl::Currency::FromDouble(c.Number());
    return ToVariant(c, type_).AsCurrency();
}
void Field::SetAsCurrency(rtl::Currency v) { Assign(FromVariant(rtl::Variant(v), type_)); }

bool Field::GetAsBoolean() const { return ToVariant(Current(), type_).AsBoolean(); }
void Field::SetAsBoolean(bool v) { Assign(FromVariant(rtl::Variant(v), type_)); }

rtl::Variant Field::GetValue() const { return ToVariant(Current(), type_); }
void Field::SetValue(rtl::Variant v) { Assign(FromVariant(v, type_)); }

rtl::Variant Field::OldValue() const { return ToVariant(dataset_.OldCell(index_), type_); }
rtl::Variant Field::NewValue() const { return ToVariant(Current(), type_); }
bool Field::Modified() const { return dataset_.CellModified(index_); }

std::string Field::DisplayText() const {
    const Cell& c = Current();
    if (c.IsNull()) return {};
    if (!DisplayFormat.empty()) {
        // Dates are tested first because a date cell is usually a number too and would otherwise
        // be formatted as a plain one. Text in a field of another type ignores DisplayFormat.
        if (type_ == FieldType::DateTime) return rtl::FormatDateTime(DisplayFormat, GetAsDateTime());
        if (c.IsNumber()) return rtl::FormatFloat(DisplayFormat, c.Number());
    }
    return GetAsString();
}

rtl::Variant Field::ValueAt(int row) const {
    // RecordCells returns a null pointer when it has no cells for the row; otherwise index_ picks
    // the column, just as it does on the current record.
    const Cell* cells = dataset_.RecordCells(row);
    return cells ? ToVariant(cells[index_], type_) : rtl::Variant();
}

std::string Field::DisplayTextAt(int row) const {
    const Cell* cells = dataset_.RecordCells(row);
    if (!cells) return {};
    const Cell& c = cells[index_];
    if (c.IsNull()) return {};
    if (!DisplayFormat.empty()) {
        if (type_ == FieldType::DateTime) return rtl::FormatDateTime(DisplayFormat, c.Number());
        if (c.IsNumber()) return rtl::FormatFloat(DisplayFormat, c.Number());
    }
    if (c.IsBytes()) return std::string(c.Bytes());
    return ToVariant(c, type_).AsString();
}

void Field::SaveToFile(const std::string& path) const {
    const Cell& c = Current();
    std::string bytes;
    // Text and blob bytes are written unchanged, while a number is written as its text form.
    if (!c.IsNull()) bytes = c.IsBytes() ? std::string(c.Bytes()) : GetAsString();
    rtl::SaveBytesToFile(path, bytes);
}

void Field::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::EFOpenError("Cannot open file \"" + path + "\"");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stored as a blob whatever the field's type, without FromVariant, so an empty file is not
    // turned into null here.
    Assign(SqlValue::Blob(bytes));
}

}  // namespace db
