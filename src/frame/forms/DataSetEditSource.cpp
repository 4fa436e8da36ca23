/*
 * Copies a dataset's field names, kinds, display formats and values into parallel vectors and
 * answers the grid's reads from that copy. Cursor moves and writes go to the live dataset instead.
 * The object observes the data source from construction to destruction, so the source must outlive
 * it. A data or state change rebuilds the copy through DataChanged, while a scroll only passes on
 * the new row.
 */
#include "frame/forms/DataSetEditSource.h"

#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace frame {
namespace {

ui::FieldKind KindOfField(db::FieldType t) {
    switch (t) {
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

}  // namespace

DataSetEditSource::DataSetEditSource(db::DataSource& source, bool editable) : source_(source), editable_(editable) {
    source_.AddObserver(this);
    Reload();
}

DataSetEditSource::~DataSetEditSource() { source_.RemoveObserver(this); }

// Ignores case. The index returned fits names_, kinds_, formats_ and each row of rows_ alike,
// because Reload fills them in the same field order; -1 means no such field.
int DataSetEditSource::Column(const std::string& field) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (rtl::SameText(names_[i], field)) return static_cast<int>(i);
    return -1;
}

void DataSetEditSource::Reload() {
    // While the flag is set, DataChanged and RecordScrolled also do nothing, so a notification
    // raised by the reading cannot clear the vectors being filled.
    if (reloading_) return;
    reloading_ = true;
    names_.clear(), kinds_.clear(), formats_.clear(), rows_.clear();
    db::DataSet* ds = source_.Dataset();
    if (ds && ds->Active()) {
        for (int i = 0; i < ds->FieldCount(); ++i) {
            names_.push_back(ds->Fields(i).FieldName());
            kinds_.push_back(KindOfField(ds->Fields(i).DataType()));
            formats_.push_back(ds->Fields(i).DisplayFormat);
        }
        // Read in place: the cursor (and a record being edited) stays put.
        for (int row = 0; row < ds->RecordCount(); ++row) {
            std::vector<rtl::Variant> values;
            for (int i = 0; i < ds->FieldCount(); ++i) values.push_back(ds->Fields(i).ValueAt(row));
            rows_.push_back(std::move(values));
        }
    }
    reloading_ = false;
}

int DataSetEditSource::CurrentRow() const {
    db::DataSet* ds = source_.Dataset();
    // RecNo counts from 1 and grid rows from 0, so the first record gives 0; -1 stands for no
    // current record.
    return ds && ds->Active() && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

void DataSetEditSource::SetCurrentRow(int row) {
    db::DataSet* ds = source_.Dataset();
    if (!ds || !ds->Active() || row < 0 || row >= RecordCount()) return;
    // Moves relative to the cursor: from row 2 to row 5 takes three Next calls. The Eof and Bof
    // tests end the walk if the dataset runs out first.
    int at = ds->RecNo() - 1;
    while (at < row && !ds->Eof()) ds->Next(), ++at;
    while (at > row && !ds->Bof()) ds->Prior(), --at;
}

ui::FieldKind DataSetEditSource::KindOf(const std::string& field) const {
    const int c = Column(field);
    return c < 0 ? ui::FieldKind::Other : kinds_[static_cast<std::size_t>(c)];
}

std::string DataSetEditSource::DisplayFormatOf(const std::string& field) const {
    const int c = Column(field);
    return c < 0 ? std::string() : formats_[static_cast<std::size_t>(c)];
}

rtl::Variant DataSetEditSource::Value(int row, const std::string& field) const {
    const int c = Column(field);
    if (c < 0 || row < 0 || row >= RecordCount()) return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
}

std::string DataSetEditSource::DisplayText(int row, const std::string& field) const {
    const rtl::Variant v = Value(row, field);
    const std::string format = DisplayFormatOf(field);
    if (v.IsNull()) return {};
    // The format applies to dates and numbers only; a text or boolean value falls through to
    // AsString even when its field has one.
    if (!format.empty()) {
        if (v.Type() == rtl::VarType::Date) return rtl::FormatDateTime(format, v.AsDateTime());
        if (v.Type() == rtl::VarType::Integer || v.Type() == rtl::VarType::Float || v.Type() == rtl::VarType::Currency)
            return rtl::FormatFloat(format, v.AsFloat());
    }
    return v.AsString();
}

void DataSetEditSource::SetValue(int row, const std::string& field, const rtl::Variant& value) {
    db::DataSet* ds = source_.Dataset();
    if (!editable_ || !ds || !ds->Active()) throw rtl::EDatabaseError("Somente leitura");
    // The cursor moves first because Edit acts on the current record.
    SetCurrentRow(row);
    ds->Edit();
    try {
        ds->FieldByName(field).SetValue(value);
        ds->Post();
    } catch (...) {
        // Takes the record out of editing after a refused value or a failed Post; until then
        // DataChanged would keep skipping its reloads.
        ds->Cancel();
        throw;
    }
}

void DataSetEditSource::DataChanged(db::Field*) {
    db::DataSet* ds = source_.Dataset();
    // A record being edited is read once it is posted or cancelled.
    if (reloading_ || (ds && (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert)))
        return;
    // The copy is rebuilt before Reset, so that whatever Reset sets off reads the new rows.
    Reload();
    Reset();
}

void DataSetEditSource::RecordScrolled() {
    if (!reloading_) CurrentChanged(CurrentRow());
}

}  // namespace frame
