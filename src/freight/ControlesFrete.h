#pragma once
// The pieces the freight details build their panels from: data shown in
// navy bold, controls tied to a field, the lookup button beside a code, and
// the group of entry totals by approval state and kind that the romaneio and
// the trip details show alike.
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace freight {

// Money as the freight screens show it.
inline constexpr const char* kFormatoValor = "##,###,##0.00";
// The small buttons beside an entry grid.
inline constexpr const char* kBotaoLateral = "QToolButton { font-weight: bold; } QToolButton:enabled { color: navy; }";

template <class T>
T* Ligado(T* control, db::DataSource* source, const std::string& field) {
    control->SetDataSource(source);
    control->SetDataField(field);
    return control;
}

// A field shown as data: navy bold, always whole (a code, a number, a
// date, a plate).
inline ui::DBText* Dado(QWidget* parent, const std::string& name, db::DataSource* source, const std::string& field) {
    auto* t = Ligado(new ui::DBText(parent, name), source, field);
    t->setStyleSheet("color: navy; font-weight: bold;");
    return t;
}

// A name shown as data: as long as real names are, it takes the room its
// line has left; one that does not fit ends in "…" and shows whole in its
// tool tip, and never pushes the codes beside it out of their room.
inline ui::DBText* Nome(QWidget* parent, const std::string& name, db::DataSource* source, const std::string& field) {
    auto* t = Dado(parent, name, source, field);
    t->SetElide(true);
    return t;
}

inline ui::SpeedButton* BotaoPesquisa(QWidget* parent, const std::string& name) {
    auto* b = new ui::SpeedButton(parent, name, "...");
    b->setFixedWidth(24);
    return b;
}

// Formats given after the opening: the controls show the fields again, as
// they do for any change of a field's format.
inline void FormatosMudaram(db::DataSource& fonte) { fonte.NotifyDataChanged(nullptr); }

// The twelve cells of "Situação Lançamentos": rows pending or seen,
// approved, rejected and total; columns credit, debit, demonstrative.
struct CelulasSituacao {
    ui::DBText** celulas[4][3];
};

// The group box "Situação Lançamentos" on the totals' data source.
ui::GroupBox* SituacaoLancamentos(QWidget* parent, db::DataSource* valores, const CelulasSituacao& alvos);

// The entry grid "DBGrid2" on the entries' data source: read only, the
// columns given, bold centred titles, columns widened to their contents.
ui::DBGrid* GradeLancamentos(QWidget* parent, db::DataSource* itens, std::initializer_list<ui::GridColumn> colunas);

// The buttons at the right of an entry grid, top to bottom: add, change or
// view, delete.
QVBoxLayout* BotoesLancamentos(QWidget* parent, ui::SpeedButton** adiciona, ui::SpeedButton** modifica,
                               ui::SpeedButton** exclui);

// The line under an entry grid: "Total Crédito", "Total Débito", "Valor Líquido".
QHBoxLayout* TotaisLancamentos(QWidget* page, db::DataSource* valores, ui::DBText** bruto, ui::DBText** despesa,
                               ui::DBText** liquido);

}  // namespace freight
