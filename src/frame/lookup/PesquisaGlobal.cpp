/*
 * Shows the rows of a statement set by the caller and returns values from the row the user chose.
 * Open runs the form modally; FormShow opens Query as the form appears, and the search button
 * binds a new pattern and reopens it. The chosen row is copied into results_ before the query
 * closes, so GetResults still works afterwards. A title click rewrites the statement itself, so
 * the sort stays in force for later searches.
 */
#include "frame/lookup/PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "frame/baseforms/BarraSuperior.h"
#include "frame/lookup/PesquisaComum.h"
#include "frame/lookup/PesquisaSql.h"
#include "platform/db/Field.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

namespace frame {

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* owner) : ui::Form(owner, "F_PesquisaGlobal") {
    SetCaption("Pesquisa");
    SetClientSize(426, 336);
    position = ui::Position::ScreenCenter;
    // Must come before the rest: Client and ToolBar1, used below, are not assigned in this
    // constructor.
    MontaBarraSuperior(*this);
    auto* main = new QVBoxLayout(Client);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    B_OK = ToolBar1->AddButton("B_OK", "&OK");
    B_Cancela = ToolBar1->AddButton("B_Cancela", "&Cancela");

    Panel1 = new ui::Panel(Client, "Panel1");
    auto* panel = new QVBoxLayout(Panel1);
    auto* modes = new QHBoxLayout;
    Label1 = new ui::Label(Panel1, "Label1", "Modo de Pesquisa:");
    RB_Conteudo = new ui::RadioButton(Panel1, "RB_Conteudo", "Conteúdo");
    RB_Conteudo->SetHint("Considera o conteúdo do campo para executar a pesquisa");
    RB_Iniciado = new ui::RadioButton(Panel1, "RB_Iniciado", "Iniciado por");
    RB_Iniciado->SetHint("Considera o início do campo para executar a pesquisa");
    RB_Finalizado = new ui::RadioButton(Panel1, "RB_Finalizado", "Finalizado por");
    RB_Finalizado->SetHint("Considera o final do campo para executar a pesquisa");
    RB_Conteudo->SetChecked(true);
    modes->addWidget(Label1);
    modes->addWidget(RB_Conteudo);
    modes->addWidget(RB_Iniciado);
    modes->addWidget(RB_Finalizado);
    auto* box = new QHBoxLayout;
    Word_Search = new ui::Edit(Panel1, "Word_Search");
    B_Pesquisa = new ui::Button(Panel1, "B_Pesquisa", "&Pesquisar");
    box->addWidget(Word_Search, 1);
    box->addWidget(B_Pesquisa);
    panel->addLayout(modes);
    panel->addLayout(box);
    main->addWidget(Panel1);

    Query = Own<db::Query>("Data_Base");
    Query->Name = "Query";
    DataSource1 = Own<db::DataSource>(Query);
    DBGrid1 = new DataSetGrid(Client, "DBGrid1");
    DBGrid1->SetDataSource(DataSource1);
    main->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", "&Pesquisar", "F3");
    OK1 = PopupMenu1->Add("OK1", "OK", "Return");
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", "Esc");
    PopupMenu1->AttachTo(DBGrid1);

    OnShow = [this] { FormShow(); };
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    DBGrid1->OnTitleClick = [this](ui::GridColumn& c) { DBGrid1TitleClick(c); };
    // The menu items click the buttons, so a key, a menu choice and a button take the same path.
    Pesquisar1->OnClick = [this] { B_Pesquisa->Click(); };
    OK1->OnClick = [this] { B_OK->Click(); };
    Cancela1->OnClick = [this] { B_Cancela->Click(); };
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent* event) {
    if (!TeclaDoMenuDaPesquisa(event, Pesquisar1, Cancela1)) ui::Form::keyPressEvent(event);
}

rtl::Variant TF_PesquisaGlobal::Open() {
    results_.clear();
    // Closes the query on every way out, but only after the return value has been read from it.
    const FechaAoSair fecha(*Query);
    // OK on a closed or empty query counts as a cancel and leaves results_ empty.
    if (ShowModal() != ui::mrOk || !Query->Active() || Query->IsEmpty()) return rtl::Variant::Null();
    for (int i = 0; i < Query->FieldCount(); ++i) results_.push_back(Query->Fields(i).GetValue());
    return Query->Fields(ResultField - 1).GetValue();
}

// After a cancel the answer is Null whatever the index; otherwise, with 3 columns, 1 to 3 are
// valid and 0 or 4 raises.
rtl::Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (results_.empty()) return rtl::Variant::Null();
    if (index < 1 || index > static_cast<int>(results_.size()))
        throw rtl::EDatabaseError("Índice de coluna fora dos limites: " + std::to_string(index));
    return results_[static_cast<std::size_t>(index - 1)];
}

// Sets the parameter that the next opening of Query uses, so it has to run before Open. Conteudo
// is the fallback when neither other button is checked.
void TF_PesquisaGlobal::BindWordSearch() {
    const ModoPesquisa modo = RB_Iniciado->Checked()     ? ModoPesquisa::IniciadoPor
                              : RB_Finalizado->Checked() ? ModoPesquisa::FinalizadoPor
                                                         : ModoPesquisa::Conteudo;
    Query->ParamByName("WordSearch").AsString = PadraoPalavra(Word_Search->Text(), modo);
}

void TF_PesquisaGlobal::FormShow() {
    // This also switches F3 off, since TeclaDoMenuDaPesquisa passes over a disabled item.
    Pesquisar1->SetEnabled(WordSearch);
    // Cleared before the bind, so the first pattern is "%%" or "%", which LIKE matches against any
    // non-null text. The checked mode carries over from the last use.
    Word_Search->SetText("");
    if (WordSearch) {
        Panel1->SetVisible(true);
        Word_Search->SetFocus();
        BindWordSearch();
    } else {
        Panel1->SetVisible(false);
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    ui::HourglassCursor wait;
    BindWordSearch();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick() { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick() { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick() { B_OKClick(); }
void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn& Column) { OrdenaGridPorColuna(DBGrid1, Column); }

void TF_PesquisaGlobal::OrdenaGridPorColuna(DataSetGrid* grid, ui::GridColumn& column) {
    db::Query* q = QueryOf(grid);
    if (!q) return;
    ui::HourglassCursor wait;
    // The name is about to be written into the SQL text, so it must be a field of the query.
    if (!q->FindField(column.FieldName))
        throw rtl::EDatabaseError("Campo de ordenação inválido: \"" + column.FieldName + "\"");
    const std::string antigo = q->SQL.Text();
    std::vector<std::pair<std::string, rtl::Variant>> params;
    // Values are carried by name across each change of the text; a parameter the new text lacks is
    // skipped.
    for (int i = 0; i < q->ParamCount(); ++i) params.emplace_back(q->Params()[i].Name(), q->Params()[i].GetValue());
    auto restoreParams = [&] {
        for (const auto& [name, value] : params)
            if (db::Param* p = q->Params().FindParam(name)) p->SetValue(value);
    };
    q->SQL.Text(OrdenaTextoPorColuna(antigo, column.FieldName));
    restoreParams();
    try {
        q->Close();
        q->Open();
    } catch (const std::exception&) {
        // The old text and values are put back and reopened so that the grid has rows again, then
        // EAbort stops the caller. If this reopening fails too, its own error goes out instead.
        ui::MessageDlg("Erro no filtro!", ui::mtError, {ui::mbOK});
        q->SQL.Text(antigo);
        restoreParams();
        q->Open();
        throw rtl::EAbort();
    }
}

}  // namespace frame
