#pragma once
// The closing e-mail to the carriers: the carriers of the closed rows ticked
// in the list, with their addresses; the user chooses the sender, ticks
// carriers, may correct an address (and store it in the carrier's
// registration) and sends. Each ticked carrier with approved expenses gets
// its freight report as a PDF in one e-mail of the notification queue.
#include <memory>
#include <string>

#include "frame/detail/DetailGrid5.h"
#include "frame/forms/Notificacoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace freight {

// What the subject and body of a carrier's e-mail tell of its report: the
// date of the report's first row, its carrier, each of its plates once in
// the report's order, and each of its documents once: the load lists by
// their numbers, then the trips as "viagem N", each in ascending order;
// joined with ", ".
struct DocumentosDoRelatorio {
    std::string data;
    std::string transportadora;
    std::string placas;
    std::string numeros;
};
DocumentosDoRelatorio Documentos(db::DataSet& relatorio);

class TF_FechamentoFreteVendasEnviarEmail : public frame::TF_DetailGrid5 {
public:
    explicit TF_FechamentoFreteVendasEnviarEmail(ui::Component* owner = nullptr);
    ~TF_FechamentoFreteVendasEnviarEmail() override;

    ui::SpeedButton* Spd_EnviarEmail;
    ui::Panel* Panel_Remetente;
    ui::DBLookupComboBox* cmbRemetente;
    ui::Grid* Grid_Transportadora;
    ui::GridColumn* View_TransportadoraSEQUENCIAL_TRANSPORTADORA;
    ui::GridColumn* View_TransportadoraRAZAO_SOCIAL;
    ui::GridColumn* View_TransportadoraEMAIL;
    ui::GridColumn* View_TransportadoraSELECIONADO;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;

    db::Query* Qr_Remetente;
    db::DataSource* DS_Remetente;
    db::Query* Qr_Transportadora;  // edits and ticks stay in its cache
    db::UpdateSql* Upd_Transportadora;
    db::DataSource* DS_Transportadora;
    db::Query* Qr_TransportadoraSelecionadas;
    db::Query* Qr_Entidade;
    db::Query* Qr_DadosEmail;
    db::Query* Qr_Dados_Empresa;
    db::Query* Qr_FechamentoFrete;
    // The carriers ticked at the last send, with the address the grid showed.
    db::MemDataSet* RxMemoryEmailTransportadora;
    report::DataSetSource* ppDBPipelineFechamentoFrete;
    report::Report* ppReportFechamentoFrete;

    // The company chosen in the list when the form was opened; 0 once closed.
    double V_CODIGO_EMPRESA = 0;

    void FormShow();
    void FormClose(ui::CloseAction& Action);
    void Qr_RemetenteBeforeOpen(db::DataSet& DataSet);
    void View_TransportadoraEMAILPropertiesEditValueChanged();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void Spd_EnviarEmailClick();
    void ppReportFechamentoFreteBeforePrint();

    // Builds and queues the notification of the current carrier of
    // Qr_TransportadoraSelecionadas with the report file at `arquivo` (its
    // name without the folder is the attachment's name). True when it was
    // queued complete, with its attachment.
    bool NotificarTransportadora(std::shared_ptr<frame::TEntidade> entidade, const std::string& arquivo);

private:
    void MarcarTransportadoras(int modo);
    void GravarEmailTransportadora();
    std::string RetornaEmailsEntidade(double id);
    bool ValidarEmailsTransportadora(const frame::TListaNotificacoes& lista);
    // The checks of the send before anything is written; each refusal is told
    // and aborts.
    void VerificaEnvio();
    void InformaCausaDadosEmail();
    // Renders and queues the report of every ticked carrier into the folder;
    // true when every carrier with a report was queued complete.
    bool EnviaRelatorios(const std::string& pasta);
    void BuildGrid(QWidget* parent);
};

// The e-mail form while it is open.
extern TF_FechamentoFreteVendasEnviarEmail* F_FechamentoFreteVendasEnviarEmail;

}  // namespace freight
