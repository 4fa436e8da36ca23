/*
 * Adapts a dataset, which has one current record counted from 1, to a grid that asks for cells by
 * a row counted from 0. Reads take a row and go through the field, while a write first moves the
 * current record to that row. In the other direction, the data source's notifications are turned
 * into the grid's row, current-row and reset signals. A missing or closed dataset behaves as an
 * empty list.
 */
#include "freight/DataSetSource.h"

namespace freight {

// Only a reference to the source is kept and the destructor unregisters from it, so the data
// source must outlive this object.
DataSetSource::DataSetSource(db::DataSource& source, bool editable) : source_(source), editable_(editable) {
    source_.AddObserver(this);
}

DataSetSource::~DataSetSource() { source_.RemoveObserver(this); }

// The single test for a usable dataset; the other methods treat null as no rows, no field or
// nothing to do.
db::DataSet* DataSetSource::Open() const {
    db::DataSet* ds = source_.Dataset();
    return ds && ds->Active() ? ds : nullptr;
}

int DataSetSource::RecordCount() const {
    db::DataSet* ds = Open();
    return ds ? ds->RecordCount() : 0;
}

// Record 1 is row 0; -1 tells the grid that there is no current row.
int DataSetSource::CurrentRow() const {
    db::DataSet* ds = Open();
    return ds && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

// Skipping the row that is already current also ends the echo when a grid answers CurrentChanged
// by setting the same row again.
void DataSetSource::SetCurrentRow(int row) {
    db::DataSet* ds = Open();
    if (ds && row >= 0 && row != CurrentRow()) ds->SetRecNo(row + 1);
}

bool DataSetSource::HasField(const std::string& field) const {
    db::DataSet* ds = Open();
    return ds && ds->FindField(field);
}

ui::FieldKind DataSetSource::KindOf(const std::string& field) const {
    db::DataSet* ds = Open();
    db::Field* f = ds ? ds->FindField(field) : nullptr;
    if (!f) return ui::FieldKind::Other;
    switch (f->DataType()) {
    case db::FieldType::String:
    case db::FieldType::Memo: return ui::FieldKind::Text;
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Currency: return ui::FieldKind::Number;
    case db::FieldType::DateTime: return ui::FieldKind::Date;
    case db::FieldType::Boolean: return ui::FieldKind::Boolean;
    default: return ui::FieldKind::Other;
    }
}

std::string DataSetSource::DisplayFormatOf(const std::string& field) const {
    db::DataSet* ds = Open();
    db::Field* f = ds ? ds->FindField(field) : nullptr;
    return f ? f->DisplayFormat : std::string();
}

rtl::Variant DataSetSource::Value(int row, const std::string& field) const {
    db::DataSet* ds = Open();
    db::Field* f = ds ? ds->FindField(field) : nullptr;
    return f ? f->ValueAt(row) : rtl::Variant();
}

std::string DataSetSource::DisplayText(int row, const std::string& field) const {
    db::DataSet* ds = Open();
    db::Field* f = ds ? ds->FindField(field) : nullptr;
    return f ? f->DisplayTextAt(row) : std::string();
}

void DataSetSource::SetValue(int row, const std::string& field, const rtl::Variant& value) {
    db::DataSet* ds = Open();
    if (!ds || !editable_) return;
    SetCurrentRow(row);
    // A record already being edited or inserted is carried on and posted together with this value.
    if (ds->State() == db::DataSetState::Browse) ds->Edit();
    try {
        ds->FieldByName(field).Value = value;
        ds->Post();
    } catch (...) {
        // A refused post leaves the record as it was.
        if (ds->State() != db::DataSetState::Browse) ds->Cancel();
        // Rethrown so that the caller learns that the value was not accepted.
        throw;
    }
}

// A named field concerns the current record, so one row is repainted; null means a wider change
// and the whole grid is read again.
void DataSetSource::DataChanged(db::Field* field) {
    if (field) {
        RowChanged(CurrentRow());
        return;
    }
    Reset();
}

void DataSetSource::RecordScrolled() { CurrentChanged(CurrentRow()); }

void DataSetSource::StateChanged() { Reset(); }

}  // namespace freight
