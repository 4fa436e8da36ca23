#pragma once
// A read-only data grid over a dataset that shows every field of the
// dataset as a column (the columns are rebuilt whenever the dataset opens
// with other fields), as the lookup dialogs' grids do.
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridSource.h"

namespace frame {

// The records of a dataset for a read-only grid, read in place: painting
// never moves the dataset.
class DataSetGridSource final : public ui::GridSource, private db::DataSourceObserver {
public:
    explicit DataSetGridSource(db::DataSource& source);
    ~DataSetGridSource() override;
    DataSetGridSource(const DataSetGridSource&) = delete;
    DataSetGridSource& operator=(const DataSetGridSource&) = delete;

    int RecordCount() const override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    bool HasField(const std::string& field) const override;
    ui::FieldKind KindOf(const std::string& field) const override;
    std::string DisplayFormatOf(const std::string& field) const override;
    rtl::Variant Value(int row, const std::string& field) const override;
    std::string DisplayText(int row, const std::string& field) const override;
    void SetValue(int row, const std::string& field, const rtl::Variant& value) override;
    bool CanModify() const override { return false; }

    // Names of the dataset's fields at the last change, in order.
    const std::vector<std::string>& FieldNames() const { return names_; }
    // Called when the dataset's data changed (the grid rebuilds its columns).
    std::function<void()> OnLayout;

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override;
    void ReadNames();
    db::Field* FieldOf(const std::string& field) const;

    db::DataSource& source_;
    std::vector<std::string> names_;
};

class DataSetGrid : public ui::DBGrid {
public:
    explicit DataSetGrid(QWidget* parent, const std::string& name = {});
    ~DataSetGrid() override;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return dataSource_; }

private:
    // One column per field, named and captioned after it.
    void BuildColumns();

    db::DataSource* dataSource_ = nullptr;
    std::unique_ptr<DataSetGridSource> records_;
    std::vector<std::string> shown_;
};

}  // namespace frame
