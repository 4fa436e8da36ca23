#pragma once
// The base form of the module's editing dialogs: a modal window that edits
// one record of its caller's query (MainTable), with Save, Save-and-new and
// Exit, cached updates applied and committed in one transaction per save or
// delete, a question when the window closes with unsaved changes, the user's
// insert, update and delete rights read from the server, and a read-only mode
// for users without the update right. No virtual methods: derived forms
// rebind its handlers and call them first.
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Translation.h"

namespace frame {

// A control's state kept by the read-only mode.
struct TSavedObject {
    QObject* SavedObject = nullptr;
    std::string SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;  // entry 0: the form's own show handler
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    ui::KeyDownHandler OnKeyDown;
};

class TF_DetailGrid5 : public ui::Form {
public:
    explicit TF_DetailGrid5(ui::Component* owner = nullptr, const std::string& name = "F_DetailGrid5");
    ~TF_DetailGrid5() override;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::Bevel* Bevel_Panel;
    ui::ToolBar* ToolBar1;
    QWidget* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    QWidget* Template_Separator2;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* Sair1;
    // Derived forms attach it to their grids, bind its items and show them
    // (they start hidden: an item without an action is no part of a menu).
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;
    ui::FormTranslation* siLang_F_DetailGrid5;
    // Where derived forms put their controls, below the tool bar.
    QWidget* Client;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    // Called inside the transaction after a save (0) or a delete (1).
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Opens the dialog on a new record of MTable. A user without the insert
    // right is refused before anything is inserted.
    void NovoRegistro(db::Query& MTable);
    // Opens the dialog on MTable's current record; read-only for a user
    // without the update right.
    void AlteraRegistro(db::Query& MTable);
    // Opens the dialog on MTable's current record as it stands (not put into
    // editing), with the rights read and the read-only mode of AlteraRegistro:
    // for a record the caller shows for viewing, a closed one.
    void MostraRegistro(db::Query& MTable);
    // Deletes MTable's current record, asking first when Pergunta is set
    // (otherwise Retorno is the answer). A user without the delete right is
    // refused.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // Opens the dialog for viewing, with saving disabled.
    void ConsultaRegistro(db::Query& MTable);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Sorts the query behind the column's grid by that column (ascending).
    void CliqueTitulo(ui::GridColumn& Column);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose(ui::CloseAction& Action);
    void FormKeyPress(char& Key);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

    // The refusals a user without the insert or the delete right gets.
    [[noreturn]] static void RecusaInclusao();
    [[noreturn]] static void RecusaExclusao();
    // Refuses a user who has not the insert right now: the rights are read
    // at the moment, for an action that writes before the dialog that
    // inserts reads them.
    static void VerificaDireitoInclusao();
    // A new record this form shows has just been stored and stays shown: from
    // now on it is a stored one, so without the update right the read-only
    // mode comes into force at once, as when the form is opened on it.
    void RegistroNovoGravado();

    static void OnCommitPadrao(int) {}
    static void OnCancelPadrao() {}

    // The query a grid shows, when it is one (through the grid's data
    // source); a derived form may put its own resolver in its place.
    static std::function<db::Query*(ui::GridBase*)>& QueryOfGrid();

    // States saved by the read-only mode; entry 0 holds the form's show handler.
    const std::vector<TSavedObject>& SavedObjects() const { return SavedObjects_; }
    int SavedObjectsCount() const { return SavedObjectsCount_; }

protected:
    // The form's menu takes the keys that the focused control and its own
    // menu left alone.
    void keyPressEvent(QKeyEvent* event) override;
    // The read-only mode is in force before the shown form handles any event.
    void showEvent(QShowEvent* event) override;

private:
    struct Direitos {
        bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    };
    static Direitos LeDireitos();
    void AplicaDireitos();
    // Reads the rights and arms the read-only mode for the next showing.
    void PreparaDireitos(db::Query& MTable);
    void DesfazSomenteLeitura();
    void EntraSomenteLeitura();
    // Whether an object is one of this form's own components, not one of a
    // form it owns.
    bool Proprio(QObject* o) const;
    void ShowAndCancel();

    std::vector<TSavedObject> SavedObjects_;
    // The state the read-only mode gave each saved control (same indices).
    std::vector<bool> Forcados_;
    int SavedObjectsCount_ = 0;
    bool SaveObjectsNow = false;
    bool SaveObjectsIns = false;
    bool SaveObjectsUpd = false;
    bool SaveObjectsDel = false;
};

}  // namespace frame
