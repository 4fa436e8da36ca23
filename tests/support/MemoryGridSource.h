/*
 * Answers a grid from a table of variants, where the position of a name in `fields` is the column
 * of its values; each row therefore needs its values in that same order. Kinds and display formats
 * are looked up by name and may be left out. Reads go through Value and DisplayText, and an edit
 * goes through SetValue, which stores the value, lets `beforePost` refuse it and then announces
 * the row.
 */
#pragma once
// Grid records held in memory, for tests of the grids and of the forms
// that show them. Every change is a post, as the dataset binding does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/Format.h"
#include "platform/ui/GridSource.h"

namespace testsupport {

class MemoryGridSource final : public ui::GridSource {
public:
    std::vector<std::string> fields;
    std::map<std::string, ui::FieldKind> kinds;
    std::map<std::string, std::string> formats;
    std::vector<std::vector<rtl::Variant>> rows;
    int current = 0;
    int posts = 0;
    // Runs with the new value already in `rows`; throwing from it cancels the post.
    std::function<void(int row)> beforePost;

    // -1 for an unknown name. Value and SetValue use the result as an index without a check, so
    // they need a listed field and an existing row.
    int Col(const std::string& f) const {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == f) return static_cast<int>(i);
        return -1;
    }
    int RecordCount() const override { return static_cast<int>(rows.size()); }
    int CurrentRow() const override { return rows.empty() ? -1 : current; }
    void SetCurrentRow(int row) override {
        current = row;
        CurrentChanged(row);
    }
    bool HasField(const std::string& f) const override { return Col(f) >= 0; }
    ui::FieldKind KindOf(const std::string& f) const override {
        auto it = kinds.find(f);
        return it == kinds.end() ? ui::FieldKind::Text : it->second;
    }
    std::string DisplayFormatOf(const std::string& f) const override {
        auto it = formats.find(f);
        return it == formats.end() ? std::string() : it->second;
    }
    rtl::Variant Value(int row, const std::string& f) const override { return rows[row][Col(f)]; }
    std::string DisplayText(int row, const std::string& f) const override {
        const rtl::Variant v = Value(row, f);
        if (v.IsNull()) return {};
        if (KindOf(f) == ui::FieldKind::Number && !DisplayFormatOf(f).empty())
            return rtl::FormatFloat(DisplayFormatOf(f), v.AsFloat());
        return v.AsString();
    }
    void SetValue(int row, const std::string& f, const rtl::Variant& v) override {
        const rtl::Variant old = rows[row][Col(f)];
        // A Number field is stored as a float whatever the variant held.
        rows[row][Col(f)] = KindOf(f) == ui::FieldKind::Number ? rtl::Variant(v.AsFloat()) : v;
        try {
            if (beforePost) beforePost(row);
        } catch (...) {
            rows[row][Col(f)] = old;  // the post was cancelled
            RowChanged(row);
            throw;
        }
        // Reached only by accepted posts; a cancelled one restores the old value, announces the
        // row and passes the exception on.
        ++posts;
        RowChanged(row);
    }
    bool CanModify() const override { return true; }
};

}  // namespace testsupport
