#pragma once
// The lookup dialog of the freight screens: the user narrows the caller's
// rows down by one column and chooses one; Open returns one column of it.
#include "frame/lookup/PesquisaBase.h"

namespace frame {

class TF_PesquisaGlobal5 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal5(ui::Component* owner = nullptr);

    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    db::Query* Query;

    // Shows the caller's statement's rows; the value of column ResultField
    // (1-based, ROWID counted) of the chosen row, or Null when cancelled.
    // DefaultField and DefaultOperator are 1-based positions in the column
    // and operator lists; OrderField, when given, must be one of the
    // statement's columns.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const std::string& OrderField);

    void FormShow();
    void Word_SearchChange();
    void Word_SearchKeyDown(int& Key, ui::ShiftState Shift);
    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::GridColumn& Column);
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void QueryAfterOpen(db::DataSet& DataSet);
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Localizar1Click();
    // Published but bound to no component.
    void DBGrid3D1DblClick();
    void B_SairClick();
    void B_SairClick2();
};

}  // namespace frame
