/*
 * Shows the closing history of the row that is current in the list form. The constructor builds
 * the grid and copies the list's SQL; each showing then takes the two keys from the list's current
 * row and runs that statement again. Opening the query or moving in it refreshes the number above
 * the grid. The list form has to exist before this one is constructed, since the SQL is copied
 * only there.
 */
#include "freight/FechamentoFreteVendasHistorico.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "freight/FechamentoFreteVendas.h"

namespace freight {

TF_FechamentoFreteVendasHistorico::TF_FechamentoFreteVendasHistorico(ui::Component* owner)
    : frame::TF_Single_Form5(owner, "F_FechamentoFreteVendasHistorico") {
    SetCaption("Histórico Fechamento  Frete");
    // Room for the dates with their time and a justification of a line.
    SetClientSize(900, 320);

    Q_HistoricoFechamento = Own<db::Query>("Data_Base");
    Q_HistoricoFechamento->Name = "Q_HistoricoFechamento";
    DS_HistoricoFechamento = Own<db::DataSource>(Q_HistoricoFechamento);
    // The same statement as the list's, which decides whether there is history.
    if (F_FechamentoFreteVendas)
        Q_HistoricoFechamento->SQL.Assign(F_FechamentoFreteVendas->Q_HistoricoFechamento->SQL.Strings());

    auto* layout = new QVBoxLayout(Client);
    auto* top = new QHBoxLayout();
    Label1 = new ui::Label(Client, "Label1", "Romaneio");
    DBText1 = new ui::Label(Client, "DBText1");
    DBText1->setStyleSheet("color: navy; font-weight: bold;");
    top->addWidget(Label1);
    top->addWidget(DBText1);
    top->addStretch(1);
    layout->addLayout(top);
    DBGrid1 = new ui::DBGrid(Client, "DBGrid1");
    DBGrid1->ReadOnly = true;
    const struct {
        const char* caption;
        const char* field;
        int width;
    } colunas[] = {{"Data", "DATA", 114},
                   {"Usuário", "USUARIO", 132},
                   {"Operação", "DESCRICAO_TIPO", 87},
                   {"Justificativa", "JUSTIFICATIVA", 286}};
    // Each name joins the grid's name and the field, so DATA gives DBGrid1DATA; a field entered
    // twice in the table would give two columns the same name.
    for (const auto& c : colunas) {
        ui::GridColumn col;
        col.Name = std::string("DBGrid1") + c.field;
        col.Caption = c.caption;
        col.FieldName = c.field;
        col.Width = c.width;
        col.ReadOnly = true;
        DBGrid1->AddColumn(col);
    }
    DBGrid1->ReadOnly = true;
    DBGrid1->WidenToContents = true;
    DBGrid1->SetDataSource(DS_HistoricoFechamento);
    layout->addWidget(DBGrid1, 1);

    // Both handlers are set before FormShow opens the query, so the first result already fills the
    // caption; AfterScroll then follows the moves between rows.
    Q_HistoricoFechamento->AfterScroll = [this](db::DataSet&) { MostraRomaneio(); };
    Q_HistoricoFechamento->AfterOpen = [this](db::DataSet&) { MostraRomaneio(); };
    OnShow = [this] { FormShow(); };
}

void TF_FechamentoFreteVendasHistorico::FormShow() {
    frame::TF_Single_Form5::FormShow();
    // Closed first so that the Open below runs with the new keys; a form shown again would
    // otherwise keep the rows of the earlier selection.
    Q_HistoricoFechamento->Close();
    // A missing key reads as 0, which no history row has.
    double romaneio = 0, viagem = 0;
    // With the list closed or empty both keys stay 0, and the query still opens, giving an empty
    // grid.
    if (F_FechamentoFreteVendas && F_FechamentoFreteVendas->Q_Romaneio->Active()) {
        db::Query& lista = *F_FechamentoFreteVendas->Q_Romaneio;
        if (!lista.IsEmpty()) {
            romaneio = lista.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
            viagem = lista.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
        }
    }
    // The copied statement must keep both parameters under these names. A list row with romaneio
    // 512 and no trip passes 512 and 0.
    Q_HistoricoFechamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = romaneio;
    Q_HistoricoFechamento->ParamByName("id_viagem_transportadora").AsFloat = viagem;
    Q_HistoricoFechamento->Open();
}

void TF_FechamentoFreteVendasHistorico::MostraRomaneio() {
    // The number comes from the history row, not from the list; without rows the caption is
    // cleared, so no earlier number remains.
    DBText1->SetCaption(Q_HistoricoFechamento->IsEmpty()
                            ? std::string()
                            : Q_HistoricoFechamento->FieldByName("SEQUENCIAL_ROMANEIO").DisplayText());
}

}  // namespace freight
