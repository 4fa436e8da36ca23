#pragma once
// The records of a dataset, through its data source, for a grid. Rows are
// read in place (painting never moves the dataset); the record being edited
// shows its pending values, and a record being inserted is a row of its own. A change made in the grid moves to the record,
// edits it, sets the field and posts at once; a refused post is cancelled.
#include "platform/db/DataSource.h"
#include "platform/ui/GridSource.h"

namespace ui {

class DataSetGridSource final : public GridSource, private db::DataSourceObserver {
public:
    explicit DataSetGridSource(db::DataSource& source);
    ~DataSetGridSource() override;
    DataSetGridSource(const DataSetGridSource&) = delete;
    DataSetGridSource& operator=(const DataSetGridSource&) = delete;

    db::DataSource& Source() const { return source_; }

    int RecordCount() const override;
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    bool HasField(const std::string& field) const override;
    FieldKind KindOf(const std::string& field) const override;
    std::string DisplayFormatOf(const std::string& field) const override;
    rtl::Variant Value(int row, const std::string& field) const override;
    std::string DisplayText(int row, const std::string& field) const override;
    void SetValue(int row, const std::string& field, const rtl::Variant& value) override;
    bool CanModify() const override;
    bool FieldReadOnly(const std::string& field) const override;
    int FieldIndex(const std::string& field) const override;
    std::uint64_t FieldsVersion() const override;
    rtl::Variant ValueOf(int row, int field) const override;
    std::string DisplayTextOf(int row, int field) const override;
    std::vector<std::string> FieldNames() const override;

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override;
    void StateChanged() override;
    db::DataSet* Active() const;
    db::Field* FieldOf(const std::string& field) const;
    bool Editing(int row) const;
    // The dataset's row a grid row shows (a record being inserted pushes
    // the rows after it one down).
    int DataRow(int row) const;

    db::DataSource& source_;
};

}  // namespace ui
