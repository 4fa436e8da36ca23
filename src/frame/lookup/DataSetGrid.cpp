#include "frame/lookup/DataSetGrid.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

namespace frame {

DataSetGridSource::DataSetGridSource(db::DataSource& source) : source_(source) {
    source_.AddObserver(this);
    ReadNames();
}

DataSetGridSource::~DataSetGridSource() { source_.RemoveObserver(this); }

int DataSetGridSource::RecordCount() const {
    db::DataSet* ds = source_.Dataset();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int DataSetGridSource::CurrentRow() const {
    db::DataSet* ds = source_.Dataset();
    if (!ds || !ds->Active() || ds->IsEmpty()) return -1;
    return ds->RecNo() - 1;
}

void DataSetGridSource::SetCurrentRow(int row) {
    db::DataSet* ds = source_.Dataset();
    if (!ds || !ds->Active() || row < 0 || row >= RecordCount() || row == CurrentRow()) return;
    ds->SetRecNo(row + 1);
}

db::Field* DataSetGridSource::FieldOf(const std::string& field) const {
    db::DataSet* ds = source_.Dataset();
    return ds ? ds->FindField(field) : nullptr;
}

bool DataSetGridSource::HasField(const std::string& field) const { return FieldOf(field) != nullptr; }

ui::FieldKind DataSetGridSource::KindOf(const std::string& field) const {
    db::Field* f = FieldOf(field);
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

std::string DataSetGridSource::DisplayFormatOf(const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f ? f->DisplayFormat : std::string();
}

rtl::Variant DataSetGridSource::Value(int row, const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f ? f->ValueAt(row) : rtl::Variant();
}

std::string DataSetGridSource::DisplayText(int row, const std::string& field) const {
    db::Field* f = FieldOf(field);
    return f ? f->DisplayTextAt(row) : std::string();
}

void DataSetGridSource::SetValue(int, const std::string&, const rtl::Variant&) {
    throw rtl::Exception("A grade é somente para consulta.");
}

void DataSetGridSource::DataChanged(db::Field*) {
    ReadNames();
    if (OnLayout) OnLayout();
    Reset();
}

void DataSetGridSource::RecordScrolled() { CurrentChanged(CurrentRow()); }

void DataSetGridSource::ReadNames() {
    names_.clear();
    db::DataSet* ds = source_.Dataset();
    if (!ds) return;
    for (int i = 0; i < ds->FieldCount(); ++i) names_.push_back(ds->Fields(i).FieldName());
}

DataSetGrid::DataSetGrid(QWidget* parent, const std::string& name) : ui::DBGrid(parent, name) { ReadOnly = true; }

DataSetGrid::~DataSetGrid() { SetSource(nullptr); }

void DataSetGrid::SetDataSource(db::DataSource* source) {
    SetSource(nullptr);
    records_.reset();
    dataSource_ = source;
    if (!source) return;
    records_ = std::make_unique<DataSetGridSource>(*source);
    records_->OnLayout = [this] { BuildColumns(); };
    BuildColumns();
    SetSource(records_.get());
}

void DataSetGrid::BuildColumns() {
    if (!records_ || records_->FieldNames() == shown_) return;
    shown_ = records_->FieldNames();
    // The grid's own column list is rebuilt with the source detached, so the
    // view never sees columns without their records.
    ui::GridSource* attached = source_;
    SetSource(nullptr);
    columns_.clear();
    db::DataSet* ds = dataSource_ ? dataSource_->Dataset() : nullptr;
    for (const std::string& name : shown_) {
        ui::GridColumn c;
        c.Name = name;
        c.FieldName = name;
        db::Field* f = ds ? ds->FindField(name) : nullptr;
        c.Caption = f && !f->DisplayLabel.empty() ? f->DisplayLabel : name;
        c.Width = std::clamp(static_cast<int>(c.Caption.size()) * 9 + 16, 64, 240);
        if (f && (f->DataType() == db::FieldType::Integer || f->DataType() == db::FieldType::Float ||
                  f->DataType() == db::FieldType::Currency))
            c.Alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.Visible = !f || f->Visible;
        c.ReadOnly = true;
        c.Owner = this;
        columns_.push_back(std::make_unique<ui::GridColumn>(std::move(c)));
    }
    SetSource(attached);
}

}  // namespace frame
