#pragma once
// The closing history of the list's current row: when its freight was
// closed and reopened, by whom and why.

#include "frame/baseforms/BaseForms5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

namespace freight {

class TF_FechamentoFreteVendasHistorico : public frame::TF_Single_Form5 {
public:
    explicit TF_FechamentoFreteVendasHistorico(ui::Component* owner = nullptr);

    ui::Label* Label1;
    ui::Label* DBText1;  // SEQUENCIAL_ROMANEIO of the history's current row
    ui::DBGrid* DBGrid1;
    db::Query* Q_HistoricoFechamento;
    db::DataSource* DS_HistoricoFechamento;

    void FormShow();

private:
    void MostraRomaneio();
};

}  // namespace freight
