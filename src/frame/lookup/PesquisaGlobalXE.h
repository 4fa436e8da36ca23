#pragma once
// A lookup dialog that behaves as TF_PesquisaGlobal5 but reads its rows
// through a connection of another data module, which this module does not
// contain: opening it raises the data layer's error for an unknown database
// unless a database of that name exists.
#include "frame/lookup/PesquisaBase.h"

namespace frame {

class TF_PesquisaGlobalXE : public TF_PesquisaLocaliza {
public:
    // The connection the dialog's query uses.
    static constexpr const char* NomeConexao = "FDConnection";

    explicit TF_PesquisaGlobalXE(ui::Component* owner = nullptr);

    // The query on the other connection; its rows reach the grid as they
    // would through the provider dspMain and the client dataset cdsMain,
    // which here are the query itself (it keeps its rows in memory).
    db::Query* query;
    db::Query* cdsMain;

    void cdsMainAfterOpen(db::DataSet& DataSet);
};

}  // namespace frame
