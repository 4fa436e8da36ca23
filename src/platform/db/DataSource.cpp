#include "platform/db/DataSource.h"

#include <algorithm>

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

void DataSource::AddObserver(DataSourceObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void DataSource::RemoveObserver(DataSourceObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void DataSource::NotifyDataChanged(Field* field) {
    if (!Enabled) return;
    auto observers = observers_;
    for (auto* o : observers) o->DataChanged(field);
    if (OnDataChange) OnDataChange(*this, field);
}

void DataSource::NotifyScrolled() {
    if (!Enabled) return;
    auto observers = observers_;
    for (auto* o : observers) o->RecordScrolled();
    if (OnDataChange) OnDataChange(*this, nullptr);
}

void DataSource::NotifyStateChanged() {
    if (!Enabled) return;
    auto observers = observers_;
    for (auto* o : observers) o->StateChanged();
    if (OnStateChange) OnStateChange(*this);
}

}  // namespace db
