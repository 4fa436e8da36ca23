/*
 * Keeps records in memory as rows of variants in field order and finds a column by a linear search
 * that ignores case.
 */
#include "platform/report/RecordSource.h"

#include <stdexcept>

#include "platform/rtl/Format.h"

namespace report {

MemorySource::MemorySource(std::vector<std::string> fields) : fields_(std::move(fields)) {}

void MemorySource::AddRow(std::vector<rtl::Variant> values) {
    // Value indexes the row by column with no further check, so a row must be exactly as wide as
    // fields_.
    if (values.size() != fields_.size())
        throw std::invalid_argument("MemorySource: a row must give one value per field");
    rows_.push_back(std::move(values));
}

int MemorySource::IndexOf(const std::string& field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (rtl::SameText(fields_[i], field)) return static_cast<int>(i);
    return -1;
}

rtl::Variant MemorySource::Value(int row, const std::string& field) const {
    const int col = IndexOf(field);
    if (col < 0 || row < 0 || row >= RecordCount()) return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

}  // namespace report
