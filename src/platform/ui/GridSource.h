#pragma once
// What a grid needs from the records it shows: their count, the current one,
// each field's value and display text, and a way to change a field and post
// it. The data-source binding implements it over a dataset; the grid knows
// nothing else of the data layer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace ui {

enum class FieldKind { Text, Number, Date, Boolean, Other };

class GridSource {
public:
    virtual ~GridSource() = default;

    virtual int RecordCount() const = 0;
    // 0-based, -1 without records.
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentRow(int row) = 0;

    virtual bool HasField(const std::string& field) const = 0;
    virtual FieldKind KindOf(const std::string& field) const = 0;
    virtual std::string DisplayFormatOf(const std::string& field) const = 0;
    virtual rtl::Variant Value(int row, const std::string& field) const = 0;
    // The text the field shows (its display format applied).
    virtual std::string DisplayText(int row, const std::string& field) const = 0;
    // Puts the record into editing, sets the field and posts at once. A
    // refused post is cancelled and its exception propagates.
    virtual void SetValue(int row, const std::string& field, const rtl::Variant& value) = 0;
    virtual bool CanModify() const = 0;
    // Fields by number, for a grid that looks its columns' fields up once:
    // FieldIndex is -1 when the source has no such field or offers no numbers
    // (the grid then reads by name). The numbers hold while FieldsVersion
    // stays the same; it changes whenever the fields are made anew.
    virtual int FieldIndex(const std::string& field) const {
        (void)field;
        return -1;
    }
    virtual std::uint64_t FieldsVersion() const { return 0; }
    virtual rtl::Variant ValueOf(int row, int field) const {
        (void)row, (void)field;
        return {};
    }
    virtual std::string DisplayTextOf(int row, int field) const {
        (void)row, (void)field;
        return {};
    }

    // The names of every field of the records, shown by a column or not.
    virtual std::vector<std::string> FieldNames() const { return {}; }

    // A read-only field's cells take no editing, as the field takes no value.
    virtual bool FieldReadOnly(const std::string& field) const {
        (void)field;
        return false;
    }

    // Set by the grid: the source calls them when its records change.
    std::function<void()> OnReset;              // opened, closed, re-queried
    std::function<void(int row)> OnRowChanged;  // one record's values
    std::function<void(int row)> OnCurrentChanged;

protected:
    void Reset() {
        if (OnReset) OnReset();
    }
    void RowChanged(int row) {
        if (OnRowChanged) OnRowChanged(row);
    }
    void CurrentChanged(int row) {
        if (OnCurrentChanged) OnCurrentChanged(row);
    }
};

}  // namespace ui
