/*
 * Offers the CT-e that can still be linked to a romaneio, lets the user tick them and inserts one
 * link for each ticked row. Nothing here fills the parameters of Qr_NotaCteRomaneio or opens it,
 * so that has to be done for the grid to show rows. The ticks are edits of the query's own
 * SELECIONADO column, held as cached updates that this class does not apply to the database.
 * SpB_VincularClick counts them, asks for confirmation and calls VincularCtes, which walks the
 * same rows and runs the insert inside one transaction.
 */
#include "freight/FechamentoFreteVendasDetalheItemCTE.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <string>

#include "freight/ControlesFrete.h"
#include "freight/PercorreRegistros.h"
#include "freight/VinculoCte.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace freight {

namespace {

// The closed freight CT-e of the carrier from the romaneio's first outgoing
// invoice on, of a romaneio that has one, not linked to it yet: neither
// through an invoice nor by hand, so a CT-e is never linked twice.
std::string Oferta() {
    // The shared condition is pasted straight after NOT, so it must hold together as a single
    // condition: with a bare A OR B, NOT would negate A alone. SELECIONADO starts at 0, so no row
    // comes ticked. The romaneio's number is selected as a column so that VincularCtes can take it
    // from the row instead of needing it passed in.
    return std::string(R"(SELECT 0 SELECIONADO,
       :SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO,
       NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_FORNECEDOR, NE.ESPECIE, NE.SERIE,
       NE.NOTA_ENTRADA DOCUMENTO, NE.DATA_EMISSAO, NE.DATA_ENTRADA, NE.VALOR_TOTAL, NE.SITUACAO
  FROM VORLA_MAT.NOTA_ENTRADA NE
 WHERE NOT )") +
           kCteVinculadoAoRomaneio + R"(
   AND EXISTS (SELECT 1 FROM VORLA_MAT.NOTA_SAIDA NS
                WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)
   AND NE.DATA_EMISSAO >= :DATA_EMISSAO
   AND UPPER(NE.ESPECIE) = 'CTE'
   AND NE.SITUACAO = 'F'
   AND NE.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA
   AND NE.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)";
}

// The manual link; one that came meanwhile is not made again.
std::string InsereVinculo() {
    // The source row is selected under the same condition as the offer, evaluated again at the
    // time of the insert. If another user linked the CT-e after the list was opened, the SELECT
    // finds no row and nothing is inserted, without an error. DECODE turns an outgoing invoice of
    // 0 into NULL.
    return std::string(R"(BEGIN
  INSERT INTO VORLA_MAT.NOTA_ENTRADA_DOCUMENTOS
    (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA,
     TIPO, SEQUENCIAL_ROMANEIO, NP_MODELO_DOCUMENTO_FISCAL, ORIGEM)
  SELECT VORLA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, NE.SEQUENCIAL_NOTA_ENTRADA, NULL,
         DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA), 'S', :SEQUENCIAL_ROMANEIO, NULL, 'M'
    FROM VORLA_MAT.NOTA_ENTRADA NE
   WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
     AND NOT )") +
           kCteVinculadoAoRomaneio + R"(;
END;)";
}

// Null counts as not ticked, and so does any number other than 1, the value MarcarCtes writes for
// a tick.
bool Marcado(const db::Field& f) { return !f.IsNull() && f.AsFloat() == 1; }

}  // namespace

TF_FechamentoFreteVendasDetalheItemCTE::TF_FechamentoFreteVendasDetalheItemCTE(ui::Component* owner)
    : frame::TCF_Single_Form7(owner, "F_FechamentoFreteVendasDetalheItemCTE") {
    SetCaption("Vínculo Manual de CT-e ao Romaneio");
    B_Sair->SetCaption("&Cancelar");
    B_Sair->SetHint("");
    SpB_Vincular = ToolBar1->AddButton("SpB_Vincular", "&Vincular", "Vincular os CT-e marcados ao romaneio");

    Qr_NotaCteRomaneio = Own<db::Query>("Data_Base");
    Qr_NotaCteRomaneio->Name = "Qr_NotaCteRomaneio";
    Qr_NotaCteRomaneio->SQL.Text(Oferta());
    UPD_NotaCteRomaneio = Own<db::UpdateSql>();
    // SELECIONADO is a constant in the query, not a column of the table. Caching keeps each Post
    // in memory, so ticking a row does not try to write to NOTA_ENTRADA.
    Qr_NotaCteRomaneio->CachedUpdates = true;
    Qr_NotaCteRomaneio->UpdateObject = UPD_NotaCteRomaneio;
    DS_NotaCteRomaneio = Own<db::DataSource>(Qr_NotaCteRomaneio);
    Q_InsereNotaEntradaDocumentos = Own<db::Query>("Data_Base");
    Q_InsereNotaEntradaDocumentos->Name = "Q_InsereNotaEntradaDocumentos";
    Q_InsereNotaEntradaDocumentos->SQL.Text(InsereVinculo());

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    Grd_VinculoManualCte = new ui::Grid(Client, "Grd_VinculoManualCte");
    ui::GridColumn marca;
    marca.Name = "View_VinculoManualCteSELECIONADO";
    marca.FieldName = "SELECIONADO";
    marca.Width = 24;
    marca.CheckBox = true;
    marca.Alignment = Qt::AlignCenter;
    // The pointer is kept because the tick buttons take the field name from it and
    // ContarCtesSelecionados finds the column by its address.
    View_VinculoManualCteSELECIONADO = Grd_VinculoManualCte->AddColumn(marca);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Each column is taken by value: the elements of an initializer list are const, and
    // VALOR_TOTAL still has to receive its footer before it is added.
    for (ui::GridColumn c :
         {ui::ReadOnlyColumn("View_VinculoManualCteESPECIE", "Espécie", "ESPECIE", 65),
          ui::ReadOnlyColumn("View_VinculoManualCteSERIE", "Série", "SERIE", 63),
          ui::ReadOnlyColumn("View_VinculoManualCteDOCUMENTO", "Documento", "DOCUMENTO", 102, direita),
          ui::ReadOnlyColumn("View_VinculoManualCteDATA_EMISSAO", "Emissão", "DATA_EMISSAO", 93),
          ui::ReadOnlyColumn("View_VinculoManualCteDATA_ENTRADA", "Entrada", "DATA_ENTRADA", 94),
          ui::ReadOnlyColumn("View_VinculoManualCteVALOR_TOTAL", "Valor Total", "VALOR_TOTAL", 130, direita)}) {
        if (c.FieldName == "VALOR_TOTAL") {
            c.Footer = ui::SummaryKind::Sum;
            c.FooterFormat = kFormatoValor;
        }
        Grd_VinculoManualCte->AddColumn(c);
    }
    Grd_VinculoManualCte->FooterVisible = true;
    Grd_VinculoManualCte->ColumnAutoWidth = true;
    Grd_VinculoManualCte->WidenToContents = true;
    // The tick's column is narrower than a header section's usual minimum.
    Grd_VinculoManualCte->horizontalHeader()->setMinimumSectionSize(View_VinculoManualCteSELECIONADO->Width);
    Grd_VinculoManualCte->SetDataSource(DS_NotaCteRomaneio);
    layout->addWidget(Grd_VinculoManualCte, 1);

    auto* botoes = new QHBoxLayout();
    Spb_SelecionarTodos = new ui::SpeedButton(Client, "Spb_SelecionarTodos", "☑");
    Spb_SelecionarTodos->SetHint("Marcar todas");
    Spb_DesmarcarTodos = new ui::SpeedButton(Client, "Spb_DesmarcarTodos", "☐");
    Spb_DesmarcarTodos->SetHint("Desmarcar todas");
    Spb_InverterSelecao = new ui::SpeedButton(Client, "Spb_InverterSelecao", "⇄");
    Spb_InverterSelecao->SetHint("Inverter");
    for (ui::SpeedButton* b : {Spb_SelecionarTodos, Spb_DesmarcarTodos, Spb_InverterSelecao}) {
        b->setFixedSize(28, 26);
        b->setStyleSheet(kBotaoLateral);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    layout->addLayout(botoes);

    OnShow = [this] { FormShow(); };
    // Assigned before the query is opened, because the display format is applied from this event
    // at each opening.
    Qr_NotaCteRomaneio->AfterOpen = [this](db::DataSet& ds) { Qr_NotaCteRomaneioAfterOpen(ds); };
    Spb_SelecionarTodos->OnClick = [this] { Spb_SelecionarTodosClick(); };
    Spb_DesmarcarTodos->OnClick = [this] { Spb_DesmarcarTodosClick(); };
    Spb_InverterSelecao->OnClick = [this] { Spb_InverterSelecaoClick(); };
    SpB_Vincular->OnClick = [this] { SpB_VincularClick(); };
}

void TF_FechamentoFreteVendasDetalheItemCTE::FormShow() {
    // The link button stands first, where the exit button was.
    ToolBar1->MoveTo(SpB_Vincular, B_Sair);
}

void TF_FechamentoFreteVendasDetalheItemCTE::Qr_NotaCteRomaneioAfterOpen(db::DataSet& DataSet) {
    // The last three positions force a digit before the point and two after it, so zero shows with
    // two decimals instead of blank.
    DataSet.FieldByName("VALOR_TOTAL").DisplayFormat = "###,###,##0.00";
}

// The argument valor is a command, not the value stored: 0 ticks every row, 1 unticks every row
// and anything else inverts. With rows holding 1, 0 and null, the call with 2 leaves 0, 1 and 1.
// Each row is edited and posted on its own while PercorreRegistros walks the dataset.
void TF_FechamentoFreteVendasDetalheItemCTE::MarcarCtes(int valor, const ui::GridColumn& coluna, ui::Grid& view) {
    db::DataSet* ds = view.DataSource() ? view.DataSource()->Dataset() : nullptr;
    // A grid without a dataset, a closed query and an empty list are all left alone, so the
    // buttons can be pressed before anything is loaded.
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    PercorreRegistros(*ds, [&] {
        db::Field& marca = ds->FieldByName(coluna.FieldName);
        const bool marcado = !marca.IsNull() && marca.AsFloat() != 0;
        int novo;
        if (valor == 0) novo = 1;
        else if (valor == 1) novo = 0;
        else novo = marcado ? 0 : 1;
        ds->Edit();
        marca.AsInteger = novo;
        ds->Post();
    });
}

void TF_FechamentoFreteVendasDetalheItemCTE::Spb_SelecionarTodosClick() {
    MarcarCtes(0, *View_VinculoManualCteSELECIONADO, *Grd_VinculoManualCte);
}

void TF_FechamentoFreteVendasDetalheItemCTE::Spb_DesmarcarTodosClick() {
    MarcarCtes(1, *View_VinculoManualCteSELECIONADO, *Grd_VinculoManualCte);
}

void TF_FechamentoFreteVendasDetalheItemCTE::Spb_InverterSelecaoClick() {
    MarcarCtes(2, *View_VinculoManualCteSELECIONADO, *Grd_VinculoManualCte);
}

// Counts from the grid's cells instead of walking the dataset, so the current record does not
// move. A closed query gives 0, which the caller treats as nothing selected.
int TF_FechamentoFreteVendasDetalheItemCTE::ContarCtesSelecionados() {
    if (!Qr_NotaCteRomaneio->Active()) return 0;
    // The position is searched by address and not assumed to be 0. The loop has no other end, so
    // the tick column must stay in this grid.
    int coluna = 0;
    while (&Grd_VinculoManualCte->Column(coluna) != View_VinculoManualCteSELECIONADO) ++coluna;
    int n = 0;
    for (int row = 0; row < Qr_NotaCteRomaneio->RecordCount(); ++row)
        if (Grd_VinculoManualCte->CellChecked(row, coluna)) ++n;
    return n;
}

void TF_FechamentoFreteVendasDetalheItemCTE::SpB_VincularClick() {
    if (ContarCtesSelecionados() == 0) {
        ui::MessageDlg("Selecione CT-e para continuar.", ui::mtWarning, {ui::mbOK});
        // Leaves the handler before VincularCtes and Close, so the dialog stays open for the user
        // to tick something. Answering anything but yes to the question below ends the same way.
        throw rtl::EAbort();
    }
    if (ui::MessageDlg("Deseja Víncular o(s) CTe(s) selecionado(s).?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw rtl::EAbort();
    VincularCtes();
    // Reached only when all links went through. If VincularCtes throws, the dialog stays open.
    Close();
}

void TF_FechamentoFreteVendasDetalheItemCTE::VincularCtes() {
    db::Query& oferta = *Qr_NotaCteRomaneio;
    // Every ticked CT-e or none: a failed link undoes the ones before it.
    db::JoinOrOwnTransaction vinculos(oferta.GetDatabase());
    PercorreRegistros(oferta, [&] {
        // Unticked rows are skipped one by one, as the walk covers the whole offer.
        if (!Marcado(oferta.FieldByName("SELECIONADO"))) return;
        db::Query& q = *Q_InsereNotaEntradaDocumentos;
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat = oferta.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        // The link is made to the romaneio as a whole: the statement stores this 0 as NULL, so no
        // outgoing invoice is named.
        q.ParamByName("NOTA_SAIDA_RELACIONADA").AsFloat = 0;
        q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = oferta.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        q.ExecSQL();
    });
    // Must stay after the walk. An exception from any insert skips it, and so none of the links is
    // committed here.
    vinculos.Commit();
}

}  // namespace freight
