#include "frame/lookup/DataSetGrid.h"

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace frame {

db::Query* QueryOf(const ui::GridBase* grid) {
    return grid && grid->DataSource() ? dynamic_cast<db::Query*>(grid->DataSource()->Dataset()) : nullptr;
}

DataSetGrid::DataSetGrid(QWidget* parent, const std::string& name) : ui::DBGrid(parent, name) { ReadOnly = true; }

DataSetGrid::~DataSetGrid() {
    if (DataSource()) DataSource()->RemoveObserver(this);
}

void DataSetGrid::SetDataSource(db::DataSource* source) {
    if (DataSource()) DataSource()->RemoveObserver(this);
    ui::DBGrid::SetDataSource(nullptr);
    if (!source) return;
    // Watching before the records do: the columns follow a change of fields
    // before the view reads the new records.
    source->AddObserver(this);
    ui::DBGrid::SetDataSource(source);
    BuildColumns();
}

void DataSetGrid::DataChanged(db::Field*) { BuildColumns(); }

void DataSetGrid::BuildColumns() {
    db::DataSet* ds = DataSource() ? DataSource()->Dataset() : nullptr;
    std::vector<std::string> names;
    if (ds)
        for (int i = 0; i < ds->FieldCount(); ++i) names.push_back(ds->Fields(i).FieldName());
    if (names == shown_) return;
    shown_ = std::move(names);
    // The grid's own column list is rebuilt with the source detached, so the
    // view never sees columns without their records.
    ui::GridSource* attached = source_;
    SetSource(nullptr);
    columns_.clear();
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
