/*
 * Builds three levels of base forms, each constructor adding its buttons to the tool bar that the
 * first level creates. Events reach the handlers through function members such as OnShow and
 * OnClick, which a derived form can assign again. The constructors run from the base down, so a
 * later level overrides the caption, window flags and sizing set before it. The list level also
 * rewrites the query behind a grid to sort it by a clicked title.
 */
#include "frame/baseforms/BaseForms5.h"

#include <QVBoxLayout>

#include "frame/baseforms/BarraSuperior.h"
#include "frame/baseforms/EnterAsTab.h"
#include "frame/lookup/DataSetGrid.h"
#include "frame/lookup/PesquisaSql.h"
#include "platform/db/Query.h"

namespace frame {

namespace {
constexpr Qt::WindowFlags kBaseFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

TF_Global_Form5::TF_Global_Form5(ui::Component* owner, const std::string& name) : ui::Form(owner, name) {
    SetCaption("<Inserir um Título>");
    setWindowFlags(kBaseFlags);
    position = ui::Position::ScreenCenter;

    MontaBarraSuperior(*this);
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->AddWidget(Panel_Separator_1);

    SetClientSize(398, 210);
    // Must follow SetClientSize, because a fixed size is taken from the size the form has at that
    // moment.
    SetSizeable(false);
}

void TF_Global_Form5::SetSizeable(bool sizeable) {
    if (sizeable) {
        // A fixed size sets both the minimum and the maximum, so both have to be released for the
        // form to be resizable again.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

TF_Single_Form5::TF_Single_Form5(ui::Component* owner, const std::string& name) : TF_Global_Form5(owner, name) {
    // Replaces the whole set of flags, which is why kBaseFlags is repeated; the call after it
    // lifts the fixed size left by the base constructor.
    setWindowFlags(kBaseFlags | Qt::WindowMinimizeButtonHint);
    SetSizeable(true);
    KeyPreview = true;

    B_Sair = ToolBar1->AddButton("B_Sair", "&Sair", "Fechar a tela");
    PopupMenu3 = new ui::PopupMenu(this, "PopupMenu3");
    Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
    PopupMenu3->AttachTo(this);

    OnShow = [this] { FormShow(); };
    OnKeyPress = [this](char& key) { FormKeyPress(key); };
    B_Sair->OnClick = [this] { B_SairClick(); };
    Sair1->OnClick = [this] { Sair1Click(); };
    // Runs this class's FormCreate, not one of the same name in a derived form, whose controls do
    // not exist yet.
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() { FormDestroy(); }

// Events waiting in the queue are handled here, while the constructors of derived forms have still
// to run.
void TF_Single_Form5::FormCreate() {
    // The previous window finishes painting before this one builds itself.
    ui::App().ProcessMessages();
}

void TF_Single_Form5::FormShow() {}
void TF_Single_Form5::FormDestroy() {}

void TF_Single_Form5::FormKeyPress(char& Key) {
    if (Key != '\r') return;
    QWidget* active = ActiveControl();
    // Key is left untouched on this path, unlike below, where setting it to 0 swallows the Enter
    // before the focus moves on.
    if (auto* grid = Enclosing<ui::DBGrid>(active)) {
        grid->SelectNextColumn();  // the grid gets the Enter too
        return;
    }
    // A memo takes the Enter as a new line; the list grid handles it itself.
    if (Enclosing<ui::Memo>(active) || Enclosing<ui::Grid>(active)) return;
    Key = 0;
    SelectNext();
}

void TF_Single_Form5::B_SairClick() { Close(); }
// Goes through the button, so a form that assigns B_Sair->OnClick again changes the menu item too.
void TF_Single_Form5::Sair1Click() { B_Sair->Click(); }

TF_Consult_Form5::TF_Consult_Form5(ui::Component* owner, const std::string& name) : TF_Single_Form5(owner, name) {
    SetCaption("F_Consult_Form5");
    setWindowFlags(kBaseFlags | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    B_Sair->SetHint("Fechar a janela");
    ToolButton1 = ToolBar1->AddSeparator("ToolButton1");
    B_Localiza = ToolBar1->AddButton("B_Localiza", "&Localizar", "Localiza um registro");
    b_detalhe = ToolBar1->AddButton("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = ToolBar1->AddButton("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = ToolBar1->AddButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    // Hidden from the start; a form that has a chart must show it.
    b_grafico->SetVisible(false);
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
}

void TF_Consult_Form5::B_LocalizaClick() {
    // A pending edit goes to its field before the derived form searches.
    SetActiveControl(nullptr);
}

// Works on the query behind the clicked column's grid; a grid without one is left alone. The new
// order shows only after the reopening, which runs the statement again.
void TF_Consult_Form5::CliqueTitulo(ui::GridColumn& Column) {
    db::Query* q = QueryOf(Column.Owner);
    if (!q) return;
    ui::HourglassCursor wait;
    q->SQL.Assign(OrdemPorTitulo(q->SQL.Strings(), Column.FieldName));
    q->Open();
}

}  // namespace frame
