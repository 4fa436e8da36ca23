#pragma once
// Sample forms built on the base forms, with one control of each kind the
// keyboard tests move through.
#include <QGridLayout>

#include "frame/baseforms/BaseForms5.h"
#include "frame/baseforms/BaseForms7.h"
#include "platform/ui/Grid.h"

namespace basetests {

// Edit1, Memo1, a data grid, a list grid and Edit2, in tab order.
template <class Base>
struct SampleForm : Base {
    SampleForm() {
        auto* l = new QGridLayout(this->Client);
        l->addWidget(Edit1, 0, 0);
        l->addWidget(Memo1, 1, 0);
        l->addWidget(DBGrid1, 2, 0);
        l->addWidget(grdLista, 3, 0);
        l->addWidget(Edit2, 4, 0);
        for (auto* g : {static_cast<ui::GridBase*>(DBGrid1), static_cast<ui::GridBase*>(grdLista)})
            for (const char* f : {"A", "B", "C"}) g->AddColumn({.Name = f, .Caption = f, .FieldName = f});
        this->resize(600, 520);
    }
    ui::Edit* Edit1 = new ui::Edit(this->Client, "Edit1");
    ui::Memo* Memo1 = new ui::Memo(this->Client, "Memo1");
    ui::DBGrid* DBGrid1 = new ui::DBGrid(this->Client, "DBGrid1");
    ui::Grid* grdLista = new ui::Grid(this->Client, "grdLista");
    ui::Edit* Edit2 = new ui::Edit(this->Client, "Edit2");
};

}  // namespace basetests
