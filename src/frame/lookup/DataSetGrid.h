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

// The records of a dataset for a read-only grid. The rows are read once each
// time the dataset's data changes, so that painting never moves the dataset.
class DataSetGridSource final : public ui::GridSource, private db::DataSourceObserver {
public:
    explicit DataSetGridSource(db::DataSource& source);
    ~DataSetGridSource() override;
    DataSetGridSource(const DataSetGridSource&) = delete;
    DataSetGridSource& operator=(const DataSetGridSource&) = delete;

    int RecordCount() const override { return static_cast<int>(rows_.size()); }
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    bool HasField(const std::string& field) const override;
    ui::FieldKind KindOf(const std::string& field) const override;
    std::string DisplayFormatOf(const std::string& field) const override;
    rtl::Variant Value(int row, const std::string& field) const override;
    std::string DisplayText(int row, const std::string& field) const override;
    void SetValue(int row, const std::string& field, const rtl::Variant& value) override;
    bool CanModify() const override { return false; }

    // Names of the fields read at the last change, in order.
    const std::vector<std::string>& FieldNames() const { return names_; }
    // Called after the rows were read again (the grid rebuilds its columns).
    std::function<void()> OnLayout;

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override;
    void Read();
    int IndexOf(const std::string& field) const;

    struct Cell {
        rtl::Variant value;
        std::string text;
    };
    db::DataSource& source_;
    std::vector<std::string> names_;
    std::vector<std::vector<Cell>> rows_;
    std::vector<db::Bookmark> bookmarks_;
    bool reading_ = false;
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
