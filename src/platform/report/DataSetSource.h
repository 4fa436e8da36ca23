#pragma once
// A dataset as the records of a report (the report's data pipeline). The
// report walks the dataset itself, so the dataset ends on the last record
// printed, as the forms that read it afterwards expect.
#include "platform/report/RecordSource.h"

namespace db {
class DataSet;
}

namespace report {

class DataSetSource : public RecordSource {
public:
    explicit DataSetSource(db::DataSet* dataset = nullptr) : dataset_(dataset) {}

    db::DataSet* DataSet() const { return dataset_; }
    void SetDataSet(db::DataSet* dataset) { dataset_ = dataset; }

    int RecordCount() const override;
    bool HasField(const std::string& field) const override;
    // Moves the dataset to the row when it is not there yet.
    rtl::Variant Value(int row, const std::string& field) const override;
    void SetCurrentRow(int row) override { MoveTo(row); }

private:
    void MoveTo(int row) const;

    db::DataSet* dataset_;
};

}  // namespace report
