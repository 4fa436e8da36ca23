#include "frame/lookup/DataSetGrid.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

namespace frame {

DataSetGridSource::DataSetGridSource(db::DataSource& source) : source_(source) {
    source_.AddObserver(this);
    Read();
}

DataSetGridSource::~DataSetGridSource() { source_.RemoveObserver(this); }

int DataSetGridSource::CurrentRow() const {
    db::DataSet* ds = source_.Dataset();
    if (!ds || !ds->Active() || rows_.empty()) return -1;
    return ds->RecNo() - 1;
}

void DataSetGridSource::SetCurrentRow(int row) {
    db::DataSet* ds = source_.Dataset();
    if (!ds || !ds->Active() || row < 0 || row >= RecordCount() || row == CurrentRow()) return;
    ds->GotoBookmark(bookmarks_[static_cast<std::size_t>(row)]);
}

int DataSetGridSource::IndexOf(const std::string& field) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == field) return static_cast<int>(i);
    return -1;
}

bool DataSetGridSource::HasField(const std::string& field) const { return IndexOf(field) >= 0; }

ui::FieldKind DataSetGridSource::KindOf(const std::string& field) const {
    db::DataSet* ds = source_.Dataset();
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

std::string DataSetGridSource::DisplayFormatOf(const std::string& field) const {
    db::DataSet* ds = source_.Dataset();
    db::Field* f = ds ? ds->FindField(field) : nullptr;
    return f ? f->DisplayFormat : std::string();
}

rtl::Variant DataSetGridSource::Value(int row, const std::string& field) const {
    const int c = IndexOf(field);
    if (c < 0 || row < 0 || row >= RecordCount()) return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)].value;
}

std::string DataSetGridSource::DisplayText(int row, const std::string& field) const {
    const int c = IndexOf(field);
    if (c < 0 || row < 0 || row >= RecordCount()) return {};
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)].text;
}

void DataSetGridSource::SetValue(int, const std::string&, const rtl::Variant&) {
    throw rtl::Exception("A grade é somente para consulta.");
}

void DataSetGridSource::DataChanged(db::Field*) {
    if (reading_) return;
    Read();
    if (OnLayout) OnLayout();
    Reset();
}

void DataSetGridSource::RecordScrolled() {
    if (!reading_) CurrentChanged(CurrentRow());
}

void DataSetGridSource::Read() {
    names_.clear();
    rows_.clear();
    bookmarks_.clear();
    db::DataSet* ds = source_.Dataset();
    if (!ds) return;
    for (int i = 0; i < ds->FieldCount(); ++i) names_.push_back(ds->Fields(i).FieldName());
    if (!ds->Active() || ds->IsEmpty()) return;

    reading_ = true;
    struct Restore {
        db::DataSet& ds;
        db::Bookmark at;
        bool& reading;
        ~Restore() {
            try {
                if (at && ds.BookmarkValid(at)) ds.GotoBookmark(at);
            } catch (...) {
            }
            ds.EnableControls();
            reading = false;
        }
    } restore{*ds, ds->GetBookmark(), reading_};
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        std::vector<Cell> row;
        row.reserve(names_.size());
        for (int i = 0; i < ds->FieldCount(); ++i) {
            db::Field& f = ds->Fields(i);
            row.push_back({f.GetValue(), f.DisplayText()});
        }
        rows_.push_back(std::move(row));
        bookmarks_.push_back(ds->GetBookmark());
    }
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
