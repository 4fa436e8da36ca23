#include "frame/lookup/PesquisaGlobalXE.h"

namespace frame {

namespace {

TF_PesquisaBase::Variante VarianteXE() {
    return {{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, true, true, true};
}

}  // namespace

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* owner)
    : TF_PesquisaBase(owner, "F_PesquisaGlobalXE", std::make_unique<db::Query>(NomeConexao), VarianteXE()) {
    SetClientSize(540, 438);
    query = &Dados();
    cdsMain = query;
    cdsMain->Name = "cdsMain";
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
    cdsMain->AfterOpen = [this](db::DataSet& ds) { cdsMainAfterOpen(ds); };
}

rtl::Variant TF_PesquisaGlobalXE::Open(const std::string& SQL, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobalXE::FormShow() {
    if (Tag == 1) {
        Word_Search->SetFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobalXE::Word_SearchChange() { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobalXE::Word_SearchKeyDown(int& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}

void TF_PesquisaGlobalXE::B_LocalizaClick() { Pesquisa(); }
void TF_PesquisaGlobalXE::cdsMainAfterOpen(db::DataSet&) { OcultaRowid(); }

}  // namespace frame
