#include "frame/detail/DetailGrid5.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include <map>
#include <typeinfo>

#include "frame/Rotinas.h"
#include "frame/baseforms/BarraSuperior.h"
#include "frame/lookup/DataSetGrid.h"
#include "frame/lookup/PesquisaSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

namespace frame {

namespace {

const char* kDireitos =
    "SELECT NVL(vorla.pkg_vorla.get_NO_INSERT,0) NO_INSERT, NVL(vorla.pkg_vorla.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(vorla.pkg_vorla.get_NO_DELETE,0) NO_DELETE from DUAL";

bool Editando(const db::DataSet& ds) {
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

// The class names the read-only mode compares (the exact class, never a
// descendant).
std::string ClassName(QObject* o) {
    if (typeid(*o) == typeid(ui::SpeedButton)) return "TSpeedButton";
    if (typeid(*o) == typeid(ui::MenuItem)) return "TMenuItem";
    if (typeid(*o) == typeid(ui::DBGrid)) return "TDBGrid";
    return {};
}

template <class T>
T* Enclosing(QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

[[noreturn]] void Recusa(const std::string& text) {
    ui::MessageDlg(text, ui::mtWarning, {ui::mbOK});
    throw rtl::EAbort();
}

}  // namespace

void TF_DetailGrid5::RecusaInclusao() { Recusa("Usuário sem permissão para incluir registros."); }
void TF_DetailGrid5::RecusaExclusao() { Recusa("Usuário sem permissão para excluir registros."); }

void TF_DetailGrid5::VerificaDireitoInclusao() {
    if (LeDireitos().NO_Insert) RecusaInclusao();
}

std::function<db::Query*(ui::GridBase*)>& TF_DetailGrid5::QueryOfGrid() {
    static std::function<db::Query*(ui::GridBase*)> resolver = [](ui::GridBase* grid) { return QueryOf(grid); };
    return resolver;
}

TF_DetailGrid5::TF_DetailGrid5(ui::Component* owner, const std::string& name) : ui::Form(owner, name) {
    SetCaption("F_DetailGrid5");
    SetClientSize(525, 347);
    position = ui::Position::ScreenCenter;
    KeyPreview = true;
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    MontaBarraSuperior(*this);
    Template_Separator1 = ToolBar1->AddSeparator("Template_Separator1", 4);
    B_Novo = ToolBar1->AddButton("B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Grava = ToolBar1->AddButton("B_Grava", "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = ToolBar1->AddSeparator("Template_Separator2");
    B_Sair = ToolBar1->AddButton("B_Sair", "&Sair", "Fechar a janela");

    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", "Ins");
    Grava1 = PopupMenu1->Add("Grava1", "&Grava", "Ctrl+S");
    PopupMenu1->AddSeparator("N1");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Esc");
    // Not attached as a control's menu: a grid's own menu (PopupMenu2, with
    // the same Insert key) must win inside the grid; keyPressEvent runs these.
    setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(this, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->Add("Adiciona1", "&Adiciona", "Ins");
    Modifica1 = PopupMenu2->Add("Modifica1", "&Modifica", "Return");
    Exclui1 = PopupMenu2->Add("Exclui1", "&Exclui", "Ctrl+Del");
    // Items without an action are no part of the menu: a derived form that
    // attaches it to a grid and binds them shows them.
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetVisible(false);

    siLang_F_DetailGrid5 = Own<ui::FormTranslation>(this);
    ui::FormTranslation& t = *siLang_F_DetailGrid5;
    t.AddCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
    t.AddCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
    t.AddCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
    t.AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
    t.AddCaption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    t.AddCaption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    t.AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    t.AddString("IDS_1",
                {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    t.Apply();

    // The bindings of the form resource.
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    OnKeyPress = [this](char& k) { FormKeyPress(k); };
    B_Novo->OnClick = [this] { B_NovoClick(); };
    B_Grava->OnClick = [this] { B_GravaClick(); };
    B_Sair->OnClick = [this] { B_SairClick(); };
    Novo1->OnClick = [this] { Novo1Click(); };
    Grava1->OnClick = [this] { Grava1Click(); };
    Sair1->OnClick = [this] { Sair1Click(); };
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::FormCreate() {
    OnCommit = OnCommitPadrao;
    OnCancel = OnCancelPadrao;
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible() &&
        FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

TF_DetailGrid5::Direitos TF_DetailGrid5::LeDireitos() {
    db::Query q("Data_Base");
    q.SQL.Add(kDireitos);
    q.Open();
    Direitos d;
    d.NO_Insert = q.FieldByName("NO_INSERT").AsFloat() == 1;
    d.NO_Update = q.FieldByName("NO_UPDATE").AsFloat() == 1;
    d.NO_Delete = q.FieldByName("NO_DELETE").AsFloat() == 1;
    return d;
}

void TF_DetailGrid5::AplicaDireitos() {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::DesfazSomenteLeitura() {
    // Only a read-only showing saved anything; entry 0 of a form that never
    // entered the mode holds no handler to put back. A control the caller has
    // set since, out of the state the mode gave it, keeps the caller's state.
    if (SavedObjectsCount_ > 0) {
        OnShow = SavedObjects_[0].OnShow;
        for (int i = 1; i < SavedObjectsCount_; ++i) {
            const TSavedObject& s = SavedObjects_[static_cast<std::size_t>(i)];
            const bool forcado = Forcados_[static_cast<std::size_t>(i)];
            if (s.SavedClass == "TSpeedButton") {
                auto* b = static_cast<ui::SpeedButton*>(s.SavedObject);
                if (b->Enabled() == forcado) b->SetEnabled(s.Enabled);
            } else if (s.SavedClass == "TMenuItem") {
                auto* m = static_cast<ui::MenuItem*>(s.SavedObject);
                if (m->Enabled() == forcado) m->SetEnabled(s.Enabled);
            } else if (s.SavedClass == "TDBGrid") {
                auto* g = static_cast<ui::DBGrid*>(s.SavedObject);
                if (g->ReadOnly == forcado) g->ReadOnly = s.ReadOnly;
            }
        }
    }
    SavedObjectsCount_ = 0;
    SavedObjects_.clear();
    Forcados_.clear();
    SaveObjectsNow = SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
}

void TF_DetailGrid5::ShowAndCancel() {
    struct CancelAfter {
        TF_DetailGrid5& f;
        ~CancelAfter() {
            try {
                if (f.MainTable && Editando(*f.MainTable)) f.MainTable->Cancel();
            } catch (...) {}
        }
    } cancel{*this};
    ShowModal();
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable) {
    MainTable = &MTable;
    AplicaDireitos();
    DesfazSomenteLeitura();
    if (NO_Insert) RecusaInclusao();
    Novo();
    ShowAndCancel();
}

void TF_DetailGrid5::PreparaDireitos(db::Query& MTable) {
    MainTable = &MTable;
    AplicaDireitos();
    if (!OnShow && !SavedObjects_.empty()) OnShow = SavedObjects_[0].OnShow;
    SaveObjectsNow = NO_Update;
    SaveObjectsIns = NO_Insert;
    SaveObjectsUpd = NO_Update;
    SaveObjectsDel = NO_Delete;
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable) {
    PreparaDireitos(MTable);
    Altera();
    ShowAndCancel();
}

void TF_DetailGrid5::MostraRegistro(db::Query& MTable) {
    PreparaDireitos(MTable);
    ShowAndCancel();
}

void TF_DetailGrid5::showEvent(QShowEvent* event) {
    // The form's show handler prepares it first; then, before the form takes
    // a key or a click, the mode a user without the update right gets.
    ui::Form::showEvent(event);
    if (SaveObjectsNow && isVisible()) EntraSomenteLeitura();
}

void TF_DetailGrid5::FormActivate() {
    // A mode armed while the form shows; a hidden form stays hidden.
    if (SaveObjectsNow && isVisible()) EntraSomenteLeitura();
}

bool TF_DetailGrid5::Proprio(QObject* o) const {
    for (QObject* p = o->parent(); p; p = p->parent())
        if (auto* f = dynamic_cast<ui::Form*>(p)) return f == this;
    return false;
}

void TF_DetailGrid5::EntraSomenteLeitura() {
    // A mode still in force from an earlier showing (no new record since)
    // left its own states on the controls. A control still in the state that
    // mode gave it keeps the state saved before it, so that the next new
    // record gets back the states from before any read-only mode.
    std::map<QObject*, std::pair<bool, bool>> anteriores;  // saved, forced
    for (int i = 1; i < SavedObjectsCount_; ++i) {
        const TSavedObject& s = SavedObjects_[static_cast<std::size_t>(i)];
        anteriores[s.SavedObject] = {s.SavedClass == "TDBGrid" ? s.ReadOnly : s.Enabled,
                                     Forcados_[static_cast<std::size_t>(i)]};
    }
    auto salvo = [&](QObject* o, bool atual) {
        const auto it = anteriores.find(o);
        return it != anteriores.end() && it->second.second == atual ? it->second.first : atual;
    };

    SavedObjects_.assign(1, TSavedObject{});
    SavedObjects_[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount_ = 1;
    // Every state is saved before any is changed, so that the rights applied
    // to the grid menu's items never stand in for the states they had.
    for (QObject* o : findChildren<QObject*>()) {
        const std::string cls = ClassName(o);
        if (cls.empty() || o == B_Sair || o == Sair1 || !Proprio(o)) continue;
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = cls;
        if (cls == "TSpeedButton") s.Enabled = salvo(o, static_cast<ui::SpeedButton*>(o)->Enabled());
        else if (cls == "TMenuItem") s.Enabled = salvo(o, static_cast<ui::MenuItem*>(o)->Enabled());
        else s.ReadOnly = salvo(o, static_cast<ui::DBGrid*>(o)->ReadOnly);
        SavedObjects_.push_back(std::move(s));
        ++SavedObjectsCount_;
    }
    bool menus = false;
    for (int i = 1; i < SavedObjectsCount_; ++i) {
        const TSavedObject& s = SavedObjects_[static_cast<std::size_t>(i)];
        if (s.SavedClass == "TSpeedButton") {
            static_cast<ui::SpeedButton*>(s.SavedObject)->SetEnabled(false);
        } else if (s.SavedClass == "TMenuItem") {
            static_cast<ui::MenuItem*>(s.SavedObject)->SetEnabled(false);
            menus = true;
        } else {
            static_cast<ui::DBGrid*>(s.SavedObject)->ReadOnly = true;
        }
    }
    if (menus) {
        Adiciona1->SetEnabled(!SaveObjectsIns);
        Modifica1->SetEnabled(!SaveObjectsUpd);
        Exclui1->SetEnabled(!SaveObjectsDel);
    }
    Forcados_.assign(static_cast<std::size_t>(SavedObjectsCount_), false);
    for (int i = 1; i < SavedObjectsCount_; ++i) {
        const TSavedObject& s = SavedObjects_[static_cast<std::size_t>(i)];
        Forcados_[static_cast<std::size_t>(i)] =
            s.SavedClass == "TSpeedButton" ? static_cast<ui::SpeedButton*>(s.SavedObject)->Enabled()
            : s.SavedClass == "TMenuItem"  ? static_cast<ui::MenuItem*>(s.SavedObject)->Enabled()
                                           : static_cast<bool>(static_cast<ui::DBGrid*>(s.SavedObject)->ReadOnly);
    }
    SaveObjectsNow = SaveObjectsIns = SaveObjectsUpd = SaveObjectsDel = false;
}

void TF_DetailGrid5::RegistroNovoGravado() {
    if (!NO_Update) return;
    SaveObjectsNow = true;
    SaveObjectsIns = NO_Insert;
    SaveObjectsUpd = NO_Update;
    SaveObjectsDel = NO_Delete;
    if (isVisible()) EntraSomenteLeitura();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
    const bool grava1 = Grava1->Enabled(), novo1 = Novo1->Enabled();
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    struct Restore {
        TF_DetailGrid5& f;
        bool grava, novo, grava1, novo1;
        ~Restore() {
            f.B_Grava->SetEnabled(grava);
            f.B_Novo->SetEnabled(novo);
            f.Grava1->SetEnabled(grava1);
            f.Novo1->SetEnabled(novo1);
        }
    } restore{*this, grava, novo, grava1, novo1};
    ShowModal();
}

void TF_DetailGrid5::Novo() {
    if (NO_Insert) RecusaInclusao();
    MainTable->Insert();
}

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava() {
    try {
        db::JoinOrOwnTransaction gravacao(MainTable->GetDatabase());
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(0);
        gravacao.Commit();
    } catch (...) {
        // Rolled back; the user's input stays on screen, ready to be saved again.
        Altera();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno) {
    // Without the question, an answer other than Yes means there is nothing
    // to delete, and so nothing to refuse either.
    if (!Pergunta && Retorno != ui::mrYes) return;
    // The delete right is read here as for the other entry points, so that a
    // user without it cannot delete through a form that forgot to look. The
    // rights of the form's showing are left as they are.
    if (LeDireitos().NO_Delete) RecusaExclusao();
    if (Pergunta)
        Retorno = ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), ui::mtConfirmation, ui::mbYesNo);
    if (Retorno != ui::mrYes) return;

    MainTable = &MTable;
    try {
        db::JoinOrOwnTransaction exclusao(MainTable->GetDatabase());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(1);
        exclusao.Commit();
    } catch (...) {
        MainTable->CancelUpdates();  // rolled back: the deleted record comes back
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::ExecutaOnExit() {
    QWidget* control = ActiveControl();
    // An edit box's exit handler is taken so that it runs exactly once, here,
    // and not also when the focus leaves it below.
    auto* edit = dynamic_cast<ui::Control<QLineEdit>*>(control);
    std::function<void()> handler;
    if (edit) {
        handler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    struct GiveBack {
        ui::Control<QLineEdit>* edit;
        std::function<void()>& handler;
        QWidget* control;
        ~GiveBack() {
            if (edit) edit->OnExit = handler;
            if (control && control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
                control->setFocus(Qt::OtherFocusReason);
        }
    } giveBack{edit, handler, control};
    SetActiveControl(nullptr);
    if (handler) handler();
}

void TF_DetailGrid5::B_NovoClick() {
    if (NO_Insert) RecusaInclusao();
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick() { Close(); }
void TF_DetailGrid5::Novo1Click() { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click() { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click() { B_Sair->Click(); }

void TF_DetailGrid5::FormClose(ui::CloseAction& Action) {
    if (!MainTable) return;
    // Without the update right there is nothing the user may save, but a
    // new record the insert right lets him store.
    const bool novo = MainTable->State() == db::DataSetState::Insert;
    if (NO_Update && !(novo && !NO_Insert)) return;
    if (Editando(*MainTable)) ExecutaOnExit();
    if (MainTable->CachedUpdates && (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
        const int answer =
            ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), ui::mtConfirmation, ui::mbYesNoCancel);
        if (answer == ui::mrCancel) {
            Action = ui::caNone;
        } else if (answer == ui::mrYes) {
            Grava();  // a failure keeps the window open and shows the error
        } else if (answer == ui::mrNo) {
            Cancela();
        }
    }
}

void TF_DetailGrid5::keyPressEvent(QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    for (ui::MenuItem* item : PopupMenu1->Items())
        if (item->Enabled() && !item->shortcut().isEmpty() &&
            item->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            item->trigger();
            return;
        }
    ui::Form::keyPressEvent(event);
}

void TF_DetailGrid5::FormKeyPress(char& Key) {
    if (Key != '\r') return;
    QWidget* focused = ActiveControl();
    if (auto* grid = Enclosing<ui::DBGrid>(focused)) {
        grid->SelectNextColumn();
        return;
    }
    if (Enclosing<QPlainTextEdit>(focused)) return;
    Key = 0;
    SelectNext(true);
}

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn& Column) {
    db::Query* q = QueryOfGrid()(Column.Owner);
    if (!q) return;
    ui::HourglassCursor wait;
    if (!q->FindField(Column.FieldName))
        throw rtl::EDatabaseError("Campo de ordenação inválido: \"" + Column.FieldName + "\"");
    q->SQL.Assign(OrdemPorTitulo(q->SQL.Strings(), Column.FieldName));
    q->Open();
}

}  // namespace frame
