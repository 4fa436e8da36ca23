#pragma once
// The lookup dialog of the notification form: as TF_PesquisaGlobal5 without
// an order column, with "Contendo" first among the operators, the row
// identifier shown and listed, a search button in the search panel that is
// always enabled, and no automatic choice when a search finds one row.
#include "frame/lookup/PesquisaBase.h"

namespace frame {

class TF_PesquisaGlobal2 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal2(ui::Component* owner = nullptr);

    ui::Button* B_Pesquisa;
    db::Query* Query;

    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow();
    void DBGrid1DblClick();
    void DBGrid1KeyDown(int& Key, ui::ShiftState Shift);
    void DBGrid1TitleClick(ui::GridColumn& Column);
    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
};

}  // namespace frame
