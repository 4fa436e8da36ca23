#pragma once
// A dataset's records as the list grids show them: read in place, the
// current record kept in step with the grid, and, for an editable source, a
// cell changed by editing and posting its record at once.
#include <string>

#include "platform/db/DataSource.h"
#include "platform/ui/GridSource.h"

namespace freight {

class DataSetSource final : public ui::GridSource, private db::DataSourceObserver {
public:
    DataSetSource(db::DataSource& source, bool editable);
    ~DataSetSource() override;
    DataSetSource(const DataSetSource&) = delete;
    DataSetSource& operator=(const DataSetSource&) = delete;

    int RecordCount() const override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    bool HasField(const std::string& field) const override;
    ui::FieldKind KindOf(const std::string& field) const override;
    std::string DisplayFormatOf(const std::string& field) const override;
    rtl::Variant Value(int row, const std::string& field) const override;
    std::string DisplayText(int row, const std::string& field) const override;
    void SetValue(int row, const std::string& field, const rtl::Variant& value) override;
    bool CanModify() const override { return editable_; }

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override;
    void StateChanged() override;
    db::DataSet* Open() const;

    db::DataSource& source_;
    bool editable_;
};

}  // namespace freight
