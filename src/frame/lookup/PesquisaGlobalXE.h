#pragma once
// A lookup dialog that behaves as TF_PesquisaGlobal5 but reads its rows
// through a connection of another data module, which this module does not
// contain: opening it raises the data layer's error for an unknown database
// unless a database of that name exists.
#include "frame/lookup/PesquisaBase.h"

namespace frame {

class TF_PesquisaGlobalXE : public TF_PesquisaBase {
public:
    // The connection the dialog's query uses.
    static constexpr const char* NomeConexao = "FDConnection";

    explicit TF_PesquisaGlobalXE(ui::Component* owner = nullptr);

    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    // The query on the other connection; its rows reach the grid as they
    // would through the provider dspMain and the client dataset cdsMain,
    // which here are the query itself (it keeps its rows in memory).
    db::Query* query;
    db::Query* cdsMain;

    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const std::string& OrderField);

    void FormShow();
    void Word_SearchChange();
    void Word_SearchKeyDown(int& Key, ui::ShiftState Shift);
    void B_LocalizaClick();
    void cdsMainAfterOpen(db::DataSet& DataSet);
};

}  // namespace frame
