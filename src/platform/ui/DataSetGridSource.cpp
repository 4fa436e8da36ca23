/*
 * Shows a dataset's records to a grid as numbered rows counted from 0, and writes grid edits back
 * to the dataset. Reads go by row and do not move the dataset: Editing picks between the field's
 * pending value and its stored one, and DataRow turns the grid's row into the dataset's. A write
 * moves to the record first, then edits and posts it. The object observes the data source from
 * constructor to destructor, so the source must outlive it, and it passes changes on through Reset
 * and CurrentChanged.
 */
#include "platform/ui/DataSetGridSource.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace ui {

DataSetGridSource::DataSetGridSource(db::DataSource& source) : source_(source) { source_.AddObserver(this); }

DataSetGridSource::~DataSetGridSource() { source_.RemoveObserver(this); }

db::DataSet* DataSetGridSource::Active() const {
    db::DataSet* ds = source_.Dataset();
    return ds && ds->Active() ? ds : nullptr;
}

// Looks in the dataset whether it is open or not, so a field's kind, format or index can be asked
// while closed. Methods that read records check Active as well.
db::Field* DataSetGridSource::FieldOf(const std::string& field) const {
    db::DataSet* ds = source_.Dataset();
    return ds && !field.empty() ? ds->FindField(field) : nullptr;
}

// A record being inserted is a row of its own: the rows from its place on
// are the dataset's rows one further up.
int DataSetGridSource::RecordCount() const {
    db::DataSet* ds = Active();
    return ds ? ds->RecordCount() + (ds->InsertingRow() >= 0 ? 1 : 0) : 0;
}

int DataSetGridSource::CurrentRow() const {
    db::DataSet* ds = Active();
    if (!ds) return -1;
    if (const int inserting = ds->InsertingRow(); inserting >= 0) return inserting;
    return !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

// With a record being inserted at row 2, grid row 4 shows dataset row 3, while rows 0 and 1 keep
// their numbers. Row 2 itself comes back unchanged, and its values are read from the pending
// record instead.
int DataSetGridSource::DataRow(int row) const {
    db::DataSet* ds = Active();
    const int inserting = ds ? ds->InsertingRow() : -1;
    return inserting >= 0 && row > inserting ? row - 1 : row;
}

void DataSetGridSource::SetCurrentRow(int row) {
    db::DataSet* ds = Active();
    if (!ds || row < 0 || row >= RecordCount() || row == CurrentRow()) return;
    // Leaving the new record posts it, where it stands: the rows keep their places.
    ds->CheckBrowseMode();
    // Checked again, because ending the edit can change both the number of records and the current
    // one. RecNo counts from 1, so grid row 4 becomes record 5.
    if (row >= ds->RecordCount() || row == CurrentRow()) return;
    ds->SetRecNo(row + 1);
}

bool DataSetGridSource::HasField(const std::string& field) const { return FieldOf(field) != nullptr; }

FieldKind DataSetGridSource::KindOf(const std::string& field) const {
    db::Field* f = FieldOf(field);
    if (!f) return FieldKind::Other;
    switch (f->DataType()) {
    case db::FieldType::String:
    case db::FieldType::Memo: return FieldKind::Text;
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Currency: return FieldKind::Number;
    case db::FieldType::DateTime: return FieldKind::Date;
    case db::FieldType::Boolean: return FieldKind::Boolean;
    default: return FieldKind::Other;
    }
}

std::string DataSetGridSource::DisplayFormatOf(const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f ? f->DisplayFormat : std::string();
}

// Only the current row can hold pending values, so the state of the dataset says nothing about the
// others.
bool DataSetGridSource::Editing(int row) const {
    db::DataSet* ds = Active();
    return ds && row == CurrentRow() &&
           (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert);
}

rtl::Variant DataSetGridSource::Value(int row, const std::string& field) const {
    db::Field* f = FieldOf(field);
    if (!f || !Active()) return {};
    return Editing(row) ? f->GetValue() : f->ValueAt(DataRow(row));
}

std::string DataSetGridSource::DisplayText(int row, const std::string& field) const {
    db::Field* f = FieldOf(field);
    if (!f || !Active()) return {};
    return Editing(row) ? f->DisplayText() : f->DisplayTextAt(DataRow(row));
}

void DataSetGridSource::SetValue(int row, const std::string& field, const rtl::Variant& value) {
    db::DataSet* ds = Active();
    db::Field* f = FieldOf(field);
    if (!ds || !f) return;
    SetCurrentRow(row);
    source_.Edit();
    // The data source may have left the dataset browsing, and the field can only be set in an
    // edit.
    if (ds->State() == db::DataSetState::Browse) ds->Edit();
    try {
        if (value.IsNull()) f->Clear();
        else if (value.Type() == rtl::VarType::Text) f->SetAsString(value.AsString());
        else f->SetValue(value);
        ds->Post();
    } catch (...) {
        // The state is tested first because the failure may have come after the edit ended. The
        // exception goes on to the caller, which learns from it that nothing was stored.
        if (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert) ds->Cancel();
        throw;
    }
}

bool DataSetGridSource::CanModify() const { return Active() != nullptr; }

bool DataSetGridSource::FieldReadOnly(const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f && f->ReadOnly;
}

int DataSetGridSource::FieldIndex(const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f ? f->Index() : -1;
}

// 0 stands for no dataset, and the grid then looks its fields up again at each use instead of
// keeping their numbers.
std::uint64_t DataSetGridSource::FieldsVersion() const {
    db::DataSet* ds = source_.Dataset();
    return ds ? ds->FieldsVersion() : 0;
}

std::vector<std::string> DataSetGridSource::FieldNames() const {
    std::vector<std::string> names;
    if (db::DataSet* ds = Active())
        for (int i = 0; i < ds->FieldCount(); ++i) names.push_back(ds->Fields(i).FieldName());
    return names;
}

// The same reading as Value, by field number, which spares the search by name for each cell
// painted.
rtl::Variant DataSetGridSource::ValueOf(int row, int field) const {
    db::DataSet* ds = Active();
    if (!ds || field < 0 || field >= ds->FieldCount()) return {};
    db::Field& f = ds->Fields(field);
    return Editing(row) ? f.GetValue() : f.ValueAt(DataRow(row));
}

std::string DataSetGridSource::DisplayTextOf(int row, int field) const {
    db::DataSet* ds = Active();
    if (!ds || field < 0 || field >= ds->FieldCount()) return {};
    db::Field& f = ds->Fields(field);
    return Editing(row) ? f.DisplayText() : f.DisplayTextAt(DataRow(row));
}

void DataSetGridSource::DataChanged(db::Field*) { Reset(); }

void DataSetGridSource::RecordScrolled() { CurrentChanged(CurrentRow()); }

void DataSetGridSource::StateChanged() { Reset(); }

}  // namespace ui
