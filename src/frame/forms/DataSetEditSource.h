#pragma once
// A dataset's records as a grid shows them. The records are read
// once per change of the dataset, so that painting never moves its cursor.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/GridSource.h"

namespace frame {

class DataSetEditSource : public ui::GridSource, private db::DataSourceObserver {
public:
    // An editable source changes a field by editing and posting its record.
    explicit DataSetEditSource(db::DataSource& source, bool editable = false);
    ~DataSetEditSource() override;
    DataSetEditSource(const DataSetEditSource&) = delete;
    DataSetEditSource& operator=(const DataSetEditSource&) = delete;

    int RecordCount() const override { return static_cast<int>(rows_.size()); }
    int CurrentRow() const override;
    void SetCurrentRow(int row) override;
    bool HasField(const std::string& field) const override { return Column(field) >= 0; }
    ui::FieldKind KindOf(const std::string& field) const override;
    std::string DisplayFormatOf(const std::string& field) const override;
    rtl::Variant Value(int row, const std::string& field) const override;
    std::string DisplayText(int row, const std::string& field) const override;
    void SetValue(int row, const std::string& field, const rtl::Variant& value) override;
    bool CanModify() const override { return editable_; }

private:
    void DataChanged(db::Field* field) override;
    void RecordScrolled() override;
    void StateChanged() override { DataChanged(nullptr); }
    void Reload();
    int Column(const std::string& field) const;

    db::DataSource& source_;
    bool editable_;
    std::vector<std::string> names_;
    std::vector<ui::FieldKind> kinds_;
    std::vector<std::string> formats_;
    std::vector<std::vector<rtl::Variant>> rows_;
    bool reloading_ = false;
};

}  // namespace frame
