#include "platform/report/DataSetSource.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace report {

int DataSetSource::RecordCount() const { return dataset_ && dataset_->Active() ? dataset_->RecordCount() : 0; }

bool DataSetSource::HasField(const std::string& field) const {
    return dataset_ && dataset_->Active() && dataset_->FindField(field) != nullptr;
}

void DataSetSource::MoveTo(int row) const {
    if (!dataset_ || !dataset_->Active() || row < 0 || row >= RecordCount()) return;
    // RecNo is 1-based. The report moves one record at a time, forwards and
    // back by one to compare group values.
    int at = dataset_->RecNo() - 1;
    if (at < 0) {
        dataset_->First();
        at = 0;
    }
    while (at < row && !dataset_->Eof()) {
        dataset_->Next();
        ++at;
    }
    while (at > row && !dataset_->Bof()) {
        dataset_->Prior();
        --at;
    }
}

rtl::Variant DataSetSource::Value(int row, const std::string& field) const {
    if (!HasField(field) || row < 0 || row >= RecordCount()) return {};
    MoveTo(row);
    return dataset_->FieldByName(field).GetValue();
}

}  // namespace report
