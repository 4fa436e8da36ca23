#pragma once
// What a report reads: a fixed set of records with named fields, reachable by
// position. A dataset adapts to it; MemorySource holds its own rows.
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace report {

class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual int RecordCount() const = 0;
    virtual bool HasField(const std::string& field) const = 0;
    // Null for a field the source does not have.
    virtual rtl::Variant Value(int row, const std::string& field) const = 0;
    // The report tells the source which record it is printing, so that a
    // dataset behind it can follow; it stays on the last record printed.
    virtual void SetCurrentRow(int /*row*/) {}
};

// Rows held in memory; field names compare ignoring case.
class MemorySource : public RecordSource {
public:
    explicit MemorySource(std::vector<std::string> fields);

    void AddRow(std::vector<rtl::Variant> values);
    void Clear() { rows_.clear(); }

    int RecordCount() const override { return static_cast<int>(rows_.size()); }
    bool HasField(const std::string& field) const override { return IndexOf(field) >= 0; }
    rtl::Variant Value(int row, const std::string& field) const override;
    void SetCurrentRow(int row) override { current_ = row; }
    int CurrentRow() const { return current_; }

private:
    int IndexOf(const std::string& field) const;

    std::vector<std::string> fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
    int current_ = -1;
};

}  // namespace report
