#include "frame/lookup/PesquisaGlobal5.h"

namespace frame {

namespace {

TF_PesquisaBase::Variante Variante5() {
    return {{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, true, true, true};
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner)
    : TF_PesquisaBase(owner, "F_PesquisaGlobal5", std::make_unique<db::Query>("Data_Base"), Variante5()) {
    SetClientSize(540, 438);
    Query = &Dados();
    Query->Name = "Query";
    B_Localiza = ToolBar1->AddButton("B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->SetEnabled(false);
    B_Tabela = ToolBar1->AddButton("B_Tabela", "&Tabela");
    B_Tabela->SetVisible(false);
    botaoPesquisa_ = B_Localiza;
    ClicaPesquisa = [this] { B_Localiza->Click(); };

    OnShow = [this] { FormShow(); };
    Word_Search->OnChange = [this] { Word_SearchChange(); };
    Word_Search->OnKeyDown = [this](int& key, ui::ShiftState shift) { Word_SearchKeyDown(key, shift); };
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    Query->AfterOpen = [this](db::DataSet& ds) { QueryAfterOpen(ds); };
}

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->SetFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(int& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}

void TF_PesquisaGlobal5::DBGrid1DblClick() { EscolheOk(); }
void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridColumn& Column) { OrdenaPorTitulo(Column); }
void TF_PesquisaGlobal5::B_OKClick() { EscolheOk(); }
void TF_PesquisaGlobal5::B_CancelaClick() { Cancela(); }
void TF_PesquisaGlobal5::B_LocalizaClick() { Pesquisa(); }
void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet&) { OcultaRowid(); }
void TF_PesquisaGlobal5::Pesquisar1Click() { Pesquisar1->Click(); }
void TF_PesquisaGlobal5::OK1Click() { OK1->Click(); }
void TF_PesquisaGlobal5::Cancela1Click() { Cancela1->Click(); }
void TF_PesquisaGlobal5::Localizar1Click() { Localizar1->Click(); }
void TF_PesquisaGlobal5::DBGrid3D1DblClick() { EscolheOk(); }
void TF_PesquisaGlobal5::B_SairClick() { Close(); }
void TF_PesquisaGlobal5::B_SairClick2() { Close(); }

}  // namespace frame
