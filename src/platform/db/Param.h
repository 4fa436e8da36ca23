#pragma once
// Named parameters of a statement (:NAME or :1). One binding serves every
// occurrence of its name; empty text binds as null.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Field.h"

namespace db {

class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}
    Param(const Param&) = delete;
    Param& operator=(const Param&) = delete;

    const std::string& Name() const { return name_; }
    FieldType DataType() const { return type_; }
    bool IsNull() const { return value_.IsNull(); }
    void Clear() { value_ = SqlValue::Null(); }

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
    std::string GetAsBlob() const;
    void SetAsBlob(std::string bytes);
    rtl::Variant GetValue() const;
    void SetValue(rtl::Variant v);

    Property<Param, std::string, &Param::GetAsString, &Param::SetAsString> AsString{this};
    Property<Param, double, &Param::GetAsFloat, &Param::SetAsFloat> AsFloat{this};
    Property<Param, std::int64_t, &Param::GetAsInteger, &Param::SetAsInteger> AsInteger{this};
    Property<Param, rtl::TDateTime, &Param::GetAsDateTime, &Param::SetAsDateTime> AsDateTime{this};
    Property<Param, rtl::Currency, &Param::GetAsCurrency, &Param::SetAsCurrency> AsCurrency{this};
    Property<Param, std::string, &Param::GetAsBlob, &Param::SetAsBlob> AsBlob{this};
    Property<Param, rtl::Variant, &Param::GetValue, &Param::SetValue> Value{this};

    // Reads a whole file as the blob value.
    void LoadFromFile(const std::string& path);

    const SqlValue& Bound() const { return value_; }
    void SetBound(SqlValue v, FieldType type) {
        value_ = std::move(v);
        type_ = type;
    }

private:
    std::string name_;
    FieldType type_ = FieldType::Unknown;
    SqlValue value_;
};

class Params {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int index);
    // Case-insensitive; raises EDatabaseError when the statement has no such parameter.
    Param& ParamByName(const std::string& name);
    Param* FindParam(const std::string& name);

    // The names of a new statement text; a name used before keeps its value.
    void Rebuild(const std::vector<std::string>& upperNames);

private:
    std::vector<std::unique_ptr<Param>> pool_;
    std::vector<Param*> items_;
};

// The parameter names of a statement text (upper case, first appearance order).
std::vector<std::string> ParamNamesOf(const std::string& sql);

}  // namespace db
