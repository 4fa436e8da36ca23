#pragma once
// One column of a dataset, read and written on the dataset's current record.
#include <string>

#include "platform/db/Property.h"
#include "platform/db/SqlValue.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace db {

class DataSet;

enum class FieldType { Unknown, String, Integer, Float, Currency, DateTime, Boolean, Blob, Memo };

// How a provider that resolves a dataset's changes uses a field.
enum ProviderFlag : unsigned { pfInUpdate = 1u << 0, pfInWhere = 1u << 1, pfInKey = 1u << 2, pfHidden = 1u << 3 };
using ProviderFlagSet = unsigned;

class Field {
public:
    Field(DataSet& dataset, std::string name, FieldType type, int index, int size = 0);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const std::string& FieldName() const { return name_; }
    // The name in upper case, as names are compared.
    const std::string& UpperName() const { return upperName_; }
    FieldType DataType() const { return type_; }
    int Index() const { return index_; }
    int Size() const { return size_; }
    DataSet& Dataset() const { return dataset_; }
    bool IsBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }

    // Kept when the dataset reopens.
    std::string DisplayLabel;
    std::string DisplayFormat;  // FormatFloat / FormatDateTime pattern
    bool Visible = true;
    bool ReadOnly = false;
    ProviderFlagSet ProviderFlags = pfInUpdate | pfInWhere;
    bool Required = false;

    bool IsNull() const;
    void Clear();  // sets null

    std::string GetAsString() const;
    void SetAsString(std::string v);
    double GetAsFloat() const;
    void SetAsFloat(double v);
    std::int64_t GetAsInteger() const;
    void SetAsInteger(std::int64_t v);
    rtl::TDateTime GetAsDateTime() const;
    void SetAsDateTime(rtl::TDateTime v);
    rtl::Currency GetAsCurrency() const;
    void SetAsCurrency(rtl::Currency v);
    bool GetAsBoolean() const;
    void SetAsBoolean(bool v);
    rtl::Variant GetValue() const;
    void SetValue(rtl::Variant v);

    Property<Field, std::string, &Field::GetAsString, &Field::SetAsString> AsString{this};
    Property<Field, double, &Field::GetAsFloat, &Field::SetAsFloat> AsFloat{this};
    Property<Field, std::int64_t, &Field::GetAsInteger, &Field::SetAsInteger> AsInteger{this};
    Property<Field, rtl::TDateTime, &Field::GetAsDateTime, &Field::SetAsDateTime> AsDateTime{this};
    Property<Field, rtl::Currency, &Field::GetAsCurrency, &Field::SetAsCurrency> AsCurrency{this};
    Property<Field, bool, &Field::GetAsBoolean, &Field::SetAsBoolean> AsBoolean{this};
    Property<Field, rtl::Variant, &Field::GetValue, &Field::SetValue> Value{this};

    // The value when the record was read from the server (cached updates),
    // or before the current edit; and the value being edited.
    rtl::Variant OldValue() const;
    rtl::Variant NewValue() const;
    // Whether the current edit assigned this field.
    bool Modified() const;

    // The value as a control shows it: DisplayFormat when set.
    std::string DisplayText() const;
    // The same for the row-th (0-based) record, without moving to it
    // (null / empty outside the records).
    rtl::Variant ValueAt(int row) const;
    std::string DisplayTextAt(int row) const;

    // Blob contents to and from a file (a null blob writes an empty file); the
    // file is replaced whole or left as it was (rtl::SaveFile).
    void SaveToFile(const std::string& path) const;
    void LoadFromFile(const std::string& path);

    // Raw cell conversions, shared with parameters.
    static rtl::Variant ToVariant(const Cell& v, FieldType type);
    static rtl::Variant ToVariant(const SqlValue& v, FieldType type) { return ToVariant(Cell::Of(v), type); }
    static SqlValue FromVariant(const rtl::Variant& v, FieldType type);

private:
    const db::Cell& Current() const;
    void Assign(SqlValue v);

    DataSet& dataset_;
    std::string name_;
    std::string upperName_;
    FieldType type_;
    int index_;
    int size_;
};

}  // namespace db
