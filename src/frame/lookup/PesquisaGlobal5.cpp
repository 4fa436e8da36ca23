/*
 * Connects the base dialog's query to the "Data_Base" database and hides ROWID each time that
 * query opens. The other methods forward to the base, click a menu item or close the form.
 */
#include "frame/lookup/PesquisaGlobal5.h"

namespace frame {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner)
    : TF_PesquisaLocaliza(owner, "F_PesquisaGlobal5", "Data_Base") {
    Query = &Dados();
    Query->Name = "Query";
    // Tied to the opening rather than to the constructor, so it also runs when a search or sort
    // reopens the query.
    Query->AfterOpen = [this](db::DataSet& ds) { QueryAfterOpen(ds); };
}

void TF_PesquisaGlobal5::DBGrid1DblClick() { EscolheOk(); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn& Column) { OrdenaPorTitulo(Column); }
void TF_PesquisaGlobal5::B_OKClick() { EscolheOk(); }
void TF_PesquisaGlobal5::B_CancelaClick() { Cancela(); }
void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet&) { OcultaRowid(); }
void TF_PesquisaGlobal5::Pesquisar1Click() { Pesquisar1->Click(); }
void TF_PesquisaGlobal5::OK1Click() { OK1->Click(); }
void TF_PesquisaGlobal5::Cancela1Click() { Cancela1->Click(); }
void TF_PesquisaGlobal5::Localizar1Click() { Localizar1->Click(); }
void TF_PesquisaGlobal5::DBGrid3D1DblClick() { EscolheOk(); }
void TF_PesquisaGlobal5::B_SairClick() { Close(); }
void TF_PesquisaGlobal5::B_SairClick2() { Close(); }

}  // namespace frame
