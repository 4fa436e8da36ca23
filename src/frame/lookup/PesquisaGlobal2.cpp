/*
 * Sets up a search dialog on top of TF_PesquisaBase, which does the searching, sorting and
 * choosing. The constructor adds the search button and hands the base a way to click it; the
 * handlers below only forward to base methods.
 */
#include "frame/lookup/PesquisaGlobal2.h"

#include <QLayout>

namespace frame {

namespace {

// The operators must be spelled as Predicado knows them, or a search raises. Their order counts
// too, because the default operator is picked by position.
TF_PesquisaBase::Variante Variante2() {
    return {{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}, false, false, false};
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* owner)
    : TF_PesquisaBase(owner, "F_PesquisaGlobal2", "Data_Base", Variante2()) {
    SetClientSize(705, 440);
    position = ui::Position::ScreenCenter;
    KeyPreview = true;
    // Another name for the base's query, not a second one.
    Query = &Dados();
    Query->Name = "Query";
    B_Pesquisa = new ui::Button(Panel1, "B_Pesquisa", "&Pesquisar");
    Panel1->layout()->addWidget(B_Pesquisa);
    ClicaPesquisa = [this] { B_Pesquisa->Click(); };

    OnShow = [this] { FormShow(); };
    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    DBGrid1->OnKeyDown = [this](int& key, ui::ShiftState shift) { DBGrid1KeyDown(key, shift); };
}

rtl::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style) {
    // The empty last argument means no order column, in line with comOrdem being false above.
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow() {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::DBGrid1DblClick() { EscolheOk(); }

void TF_PesquisaGlobal2::DBGrid1KeyDown(int& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) EscolheOk();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::GridColumn& Column) { OrdenaPorTitulo(Column); }
void TF_PesquisaGlobal2::B_OKClick() { EscolheOk(); }
void TF_PesquisaGlobal2::B_CancelaClick() { Cancela(); }
void TF_PesquisaGlobal2::B_PesquisaClick() { Pesquisa(); }

}  // namespace frame
