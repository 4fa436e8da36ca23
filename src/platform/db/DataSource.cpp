#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

namespace db {

DataSource::~DataSource() {
    if (dataset_) dataset_->DetachSource(this);
}

void DataSource::SetDataSet(DataSet* dataset) {
    if (dataset_ == dataset) return;
    if (dataset_) dataset_->DetachSource(this);
    dataset_ = dataset;
    if (dataset_) dataset_->AttachSource(this);
    NotifyStateChanged();
    NotifyDataChanged(nullptr);
}

void DataSource::Edit() {
    if (AutoEdit && dataset_ && dataset_->State() == DataSetState::Browse) dataset_->Edit();
}

void DataSource::AddObserver(DataSourceObserver* observer) { observers_.Add(observer); }

void DataSource::RemoveObserver(DataSourceObserver* observer) { observers_.Remove(observer); }

void DataSource::NotifyDataChanged(Field* field) {
    if (!Enabled) return;
    // An observer may free this source (closing its form): stop there.
    if (!observers_.ForEach([&](DataSourceObserver* o) { o->DataChanged(field); })) return;
    if (OnDataChange) OnDataChange(*this, field);
}

void DataSource::NotifyUpdateRecord() {
    observers_.ForEach([](DataSourceObserver* o) { o->UpdateData(); });
}

void DataSource::NotifyScrolled() {
    if (!Enabled) return;
    // An observer may free this source (closing its form): stop there.
    if (!observers_.ForEach([&](DataSourceObserver* o) { o->RecordScrolled(); })) return;
    if (OnDataChange) OnDataChange(*this, nullptr);
}

void DataSource::NotifyStateChanged() {
    if (!Enabled) return;
    // An observer may free this source (closing its form): stop there.
    if (!observers_.ForEach([&](DataSourceObserver* o) { o->StateChanged(); })) return;
    if (OnStateChange) OnStateChange(*this);
}

}  // namespace db
