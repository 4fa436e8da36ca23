#pragma once
// Links controls to a dataset. Controls (the user interface layer's
// data-aware widgets) observe it; it knows nothing of any widget library.
#include <functional>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/ObserverList.h"

namespace db {

class DataSourceObserver {
public:
    virtual ~DataSourceObserver() = default;
    // Values changed: opened, closed, posted, cancelled, deleted, refiltered.
    // field is set when one field of the current record changed.
    virtual void DataChanged(Field* field) { (void)field; }
    // Another record became the current one.
    virtual void RecordScrolled() {}
    // Browse / edit / insert / inactive.
    virtual void StateChanged() {}
    // The record is about to be posted: a control hands over what the user
    // entered and it has not written yet (the focused edit's text).
    virtual void UpdateData() {}
};

class DataSource {
public:
    DataSource() = default;
    explicit DataSource(DataSet* dataset) { SetDataSet(dataset); }
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* Dataset() const { return dataset_; }
    void SetDataSet(DataSet* dataset);
    DataSetState State() const { return dataset_ ? dataset_->State() : DataSetState::Inactive; }

    bool Enabled = true;
    // A control that starts changing a value puts the dataset into edit state.
    bool AutoEdit = true;
    // Called by a control before it writes a field.
    void Edit();

    // Safe to call from inside a notification: a removed observer is not
    // called again, an added one first hears of the next change.
    void AddObserver(DataSourceObserver* observer);
    void RemoveObserver(DataSourceObserver* observer);

    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;

    // Called by the dataset.
    void NotifyDataChanged(Field* field);
    void NotifyScrolled();
    void NotifyStateChanged();
    void NotifyUpdateRecord();
    void DatasetGone() { dataset_ = nullptr; }

private:
    DataSet* dataset_ = nullptr;
    ObserverList<DataSourceObserver> observers_;
};

}  // namespace db
