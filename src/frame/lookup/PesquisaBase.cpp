/*
 * Runs a modal search dialog over a caller's SELECT and returns one field of the chosen row.
 * Executa opens the query, records its column names, sets the controls up for the style and waits
 * in ShowModal. Meanwhile Pesquisa and OrdenaPorTitulo rewrite the SQL of that same query and
 * reopen it, so the result comes from the row that is current at OK. The recorded names are what
 * column choices are checked against. TF_PesquisaLocaliza adds the search button and keys, and
 * plugs them in through ClicaPesquisa and botaoPesquisa_.
 */
#include "frame/lookup/PesquisaBase.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "frame/baseforms/BarraSuperior.h"
#include "frame/lookup/PesquisaComum.h"
#include "platform/db/Field.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Application.h"

namespace frame {

namespace {

bool IsRowid(const std::string& name) { return rtl::SameText(name, "ROWID"); }

}  // namespace

TF_PesquisaBase::TF_PesquisaBase(ui::Component* owner, const std::string& name, const std::string& conexao, Variante v)
    : ui::Form(owner, name), dados_(Own<db::Query>(conexao)), variante_(std::move(v)) {
    SetCaption("Pesquisa ");
    MontaBarraSuperior(*this);
    auto* main = new QVBoxLayout(Client);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    B_OK = ToolBar1->AddButton("B_OK", "&OK");
    B_Cancela = ToolBar1->AddButton("B_Cancela", "&Cancela");
    ToolBar1->AddSeparator("ToolButton1");

    Panel1 = new ui::Panel(Client, "Panel1");
    auto* search = new QHBoxLayout(Panel1);
    search->setContentsMargins(6, 6, 6, 6);
    Word_Search = new ui::Edit(Panel1, "Word_Search");
    ComboBox1 = new ComboBox(Panel1, "ComboBox1");
    ComboBox2 = new ComboBox(Panel1, "ComboBox2");
    // Read from variante_, because v has already been moved from.
    for (const auto& op : variante_.operadores) ComboBox2->addItem(ui::Q(op));
    RadioMaiuscula = new ui::RadioButton(Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = new ui::RadioButton(Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = new ui::RadioButton(Panel1, "RadioIdentico", "&Idêntico");
    // One mode must start out checked; this one matches the fallback in Pesquisa.
    RadioMaiuscula->SetChecked(true);
    search->addWidget(Word_Search, 1);
    search->addWidget(ComboBox1);
    search->addWidget(ComboBox2);
    search->addWidget(RadioMaiuscula);
    search->addWidget(RadioMinuscula);
    search->addWidget(RadioIdentico);
    main->addWidget(Panel1);

    DataSource1 = Own<db::DataSource>(dados_);
    DBGrid1 = new DataSetGrid(Client, "DBGrid1");
    DBGrid1->SetDataSource(DataSource1);
    main->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", "&Localizar", "F3");
    PopupMenu1->AddSeparator("N1");
    OK1 = PopupMenu1->Add("OK1", "OK", "Return");
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", "Esc");
    PopupMenu1->AttachTo(DBGrid1);
    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", "Return");
    PopupMenu2->AttachTo(Word_Search);

    // The handlers the form resource binds.
    B_OK->OnClick = [this] { EscolheOk(); };
    B_Cancela->OnClick = [this] { Cancela(); };
    DBGrid1->OnDblClick = [this] { EscolheOk(); };
    DBGrid1->OnTitleClick = [this](ui::GridColumn& c) { OrdenaPorTitulo(c); };
    // The menu items click the buttons instead of calling the methods, so they run whatever
    // handler the buttons carry at that moment.
    OK1->OnClick = [this] { B_OK->Click(); };
    Cancela1->OnClick = [this] { B_Cancela->Click(); };
    // ClicaPesquisa is supplied by the derived dialog; while it is unset, the item does nothing.
    Pesquisar1->OnClick = [this] {
        if (ClicaPesquisa) ClicaPesquisa();
    };
    Localizar1->OnClick = [this] {
        if (ClicaPesquisa) ClicaPesquisa();
        // The search may have accepted a single match and ended the dialog, so the grid takes the
        // focus only while the form is still visible.
        if (Visible() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
    };
}

void TF_PesquisaBase::keyPressEvent(QKeyEvent* event) {
    if (!TeclaDoMenuDaPesquisa(event, Pesquisar1, Cancela1)) ui::Form::keyPressEvent(event);
}

// Compares without regard to case and throws when the name isn't a column of the opened query.
// Column names become part of the SQL text and can't be bound as parameters, hence the check. The
// word in what completes the message: "pesquisa" gives "Campo de pesquisa inválido".
void TF_PesquisaBase::ExigeColuna(const std::string& name, const char* what) const {
    for (const auto& c : colunas_)
        if (rtl::SameText(c, name)) return;
    throw rtl::EDatabaseError(std::string("Campo de ") + what + " inválido: \"" + name + "\"");
}

void TF_PesquisaBase::OcultaRowid() {
    // The grid makes new columns when the dataset's field list changes, and those take their
    // visibility from the fields. Hiding must then be done again.
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        if (IsRowid(DBGrid1->Column(i).FieldName)) DBGrid1->Column(i).Visible = false;
    DBGrid1->ApplyColumns();
}

// ResultField, DefaultField and DefaultOperator count from 1. A dialog that ends without OK
// returns Null.
rtl::Variant TF_PesquisaBase::Executa(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const std::string& OrderField) {
    db::Query& q = *dados_;
    q.Close();
    // A variant without ordering ignores OrderField, and then the check on it below is skipped
    // too.
    const std::string ordem = variante_.comOrdem ? rtl::Trim(OrderField) : std::string();
    q.SQL.Assign(LinhasPesquisa(SQL, ordem));
    // The query is closed however the dialog ends.
    const FechaAoSair fecha(q);
    q.Open();
    colunas_.clear();
    for (int i = 0; i < q.FieldCount(); ++i) colunas_.push_back(q.Fields(i).FieldName());
    // Can run only after Open, when the column names are known. Sorting by a column that isn't in
    // the select list raises an error here even if the database accepted it.
    if (!ordem.empty()) ExigeColuna(ordem, "ordenação");

    if (Style == pgWordSearch) {
        if (botaoPesquisa_) botaoPesquisa_->setVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        ComboBox1->clear();
        for (const auto& c : colunas_) ComboBox1->addItem(ui::Q(c));
        // DefaultField 3 selects index 2; 0 or a number past the last column selects nothing, and
        // Pesquisa then asks for a field.
        ComboBox1->setCurrentIndex(DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1);
        // Done after the selection, because DefaultField counts ROWID as well. With ROWID, CODIGO,
        // NOME and DefaultField 2, CODIGO is selected first and stays selected when ROWID goes.
        // The loop runs backwards so that a removal doesn't shift items still to be visited.
        if (variante_.ocultaRowid)
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (IsRowid(ui::S(ComboBox1->itemText(i)))) ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1
                                                                                                 : -1);
        // Tag tells FormShow which control gets the focus: 1 for the search box, 0 for the grid.
        Tag = 1;
    } else {
        if (botaoPesquisa_) botaoPesquisa_->setVisible(false);
        Panel1->SetVisible(false);
        Pesquisar1->SetEnabled(false);
        Tag = 0;
    }

    if (ShowModal() != ui::mrOk) return rtl::Variant::Null();
    // The value is read before fecha is destroyed, so the query is still open at this point.
    // ResultField 1 is Fields(0).
    return q.Fields(ResultField - 1).GetValue();
}

void TF_PesquisaBase::Pesquisa() {
    ui::HourglassCursor wait;
    if (ComboBox1->currentIndex() < 0) {
        ui::MessageDlg("Selecione o campo da pesquisa.", ui::mtWarning, {ui::mbOK});
        // The user has already been told why, so the exception only has to stop the search before
        // the SQL is touched.
        throw rtl::EAbort();
    }
    if (ComboBox2->currentIndex() < 0) {
        ui::MessageDlg("Selecione o operador da pesquisa.", ui::mtWarning, {ui::mbOK});
        throw rtl::EAbort();
    }
    const std::string coluna = ui::S(ComboBox1->currentText());
    ExigeColuna(coluna, "pesquisa");
    const ModoCaixa modo = RadioMinuscula->Checked()  ? ModoCaixa::Minusculas
                           : RadioIdentico->Checked() ? ModoCaixa::Identico
                                                      : ModoCaixa::Maiusculas;
    // The same mode goes to the typed value and to the column expression below; if they differed,
    // text that matches apart from its case could be missed.
    const Comparacao cmp = Predicado(ui::S(ComboBox2->currentText()), ValorNoModo(Word_Search->Text(), modo));

    db::Query& q = *dados_;
    q.SQL.Assign(ComCondicao(Linhas(), ExpressaoColuna(coluna, modo) + " " + cmp.texto));
    // The parameter exists only once the new SQL is assigned. Binding the value keeps a quote in
    // the typed text from breaking the statement.
    q.ParamByName(std::string(kParametroPesquisa)).AsString = cmp.valor;
    q.Open();

    const int n = q.RecordCount();
    // A single match is accepted at once if the variant allows it. With no match the dialog stays
    // open on an empty grid.
    if (n == 1 && variante_.okAutomatico) {
        B_OK->Click();
    } else if (n >= 2) {
        q.First();
    }
}

void TF_PesquisaBase::OrdenaPorTitulo(ui::GridColumn& Column) {
    ui::HourglassCursor wait;
    ExigeColuna(Column.FieldName, "ordenação");
    db::Query& q = *dados_;
    q.SQL.Assign(ComOrdem(Linhas(), Column.FieldName));
    q.Open();
}

// Only ends the modal loop; Executa reads the chosen row after ShowModal returns.
void TF_PesquisaBase::EscolheOk() { SetModalResult(ui::mrOk); }

void TF_PesquisaBase::Cancela() { SetModalResult(ui::mrCancel); }

// The variant is filled by position, so the operators and the three flags must follow the order of
// its fields. DefaultOperator counts in this list: 4 is "=".
TF_PesquisaLocaliza::TF_PesquisaLocaliza(ui::Component* owner, const std::string& name, const std::string& conexao)
    : TF_PesquisaBase(owner, name, conexao,
                      {{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}, true, true, true}) {
    SetClientSize(540, 438);
    B_Localiza = ToolBar1->AddButton("B_Localiza", "&Localizar", "Localiza um registro");
    // The search box starts empty; Word_SearchChange enables the button once there is text and
    // disables it when the text is cleared.
    B_Localiza->SetEnabled(false);
    B_Tabela = ToolBar1->AddButton("B_Tabela", "&Tabela");
    B_Tabela->SetVisible(false);
    // Gives Executa the button to show or hide along with the search panel.
    botaoPesquisa_ = B_Localiza;
    ClicaPesquisa = [this] { B_Localiza->Click(); };

    OnShow = [this] { FormShow(); };
    Word_Search->OnChange = [this] { Word_SearchChange(); };
    Word_Search->OnKeyDown = [this](int& key, ui::ShiftState shift) { Word_SearchKeyDown(key, shift); };
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
}

rtl::Variant TF_PesquisaLocaliza::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                       pgStyle Style, const std::string& OrderField) {
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaLocaliza::FormShow() {
    if (Tag == 1) {
        Word_Search->SetFocus();
        // With the old text selected, typing replaces it.
        Word_Search->selectAll();
    } else {
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaLocaliza::Word_SearchChange() { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaLocaliza::Word_SearchKeyDown(int& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}

void TF_PesquisaLocaliza::B_LocalizaClick() { Pesquisa(); }

}  // namespace frame
