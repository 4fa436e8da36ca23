#pragma once
// The accounting inconsistencies the server recorded for a failed online
// posting: a grid of them and their printed report.
#include <string>

#include "frame/baseforms/BaseForms5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Grid.h"

namespace frame {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget* ToolButton1;  // divider
    ui::SpeedButton* B_Imprime;
    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    ui::Grid* cxGrid1;

    report::DataSetSource Q_Relatorio;
    report::Report Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate();
    void FormShow();
    void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void MontaRelatorio();
};

// Set while the form of one error is alive.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace frame
