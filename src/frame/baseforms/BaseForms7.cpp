/*
 * Builds the second pair of base forms, fixed in size, and offers helpers that set how a dataset's
 * fields take part in updates. The first constructor creates the tool bar and connects the key
 * handler; the second adds the exit button and the pop-up menu, then runs FormCreate to decide
 * which menu items show. The field helpers keep no state and work on the dataset they are given.
 */
#include "frame/baseforms/BaseForms7.h"

#include <QVBoxLayout>

#include <algorithm>

#include "frame/baseforms/BarraSuperior.h"
#include "frame/baseforms/EnterAsTab.h"
#include "platform/db/Field.h"
#include "platform/ui/Grid.h"

namespace frame {

TCF_Global_Form7::TCF_Global_Form7(ui::Component* owner, const std::string& name) : ui::Form(owner, name) {
    SetCaption("<Inserir um Título>");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    position = ui::Position::ScreenCenter;
    KeyPreview = true;

    MontaBarraSuperior(*this);
    Template_Separator1 = ToolBar1->AddSeparator("Template_Separator1", 4);
    Panel_Separator_1 = new ui::Panel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->AddWidget(Panel_Separator_1);

    SetClientSize(615, 335);
    // Fixes the size just set, so the order of these two lines matters.
    setFixedSize(size());
    OnKeyPress = [this](char& key) { FormKeyPress(key); };
}

void TCF_Global_Form7::FormKeyPress(char& Key) {
    if (Key != '\r') return;
    if (auto* grid = Enclosing<ui::DBGrid>(ActiveControl())) {
        grid->SelectNextColumn();  // the grid gets the Enter too
        return;
    }
    // Memos included: Enter never makes a new line in these forms.
    Key = 0;
    SelectNext();
}

// Replaces the flags outright instead of adding to them. Names are handled in order, so when one
// is not found the fields before it have already been changed.
void TCF_Global_Form7::SetFlagField(db::DataSet& DataSet, const std::vector<std::string>& Field,
                                    db::ProviderFlagSet Flags) {
    for (const std::string& name : Field) {
        db::Field& f = DataSet.FieldByName(name);
        f.ProviderFlags = Flags;
        f.Required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(db::DataSet& DataSet, const std::vector<std::string>& Keys) {
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::Field& f = DataSet.Fields(i);
        // The comparison is exact, upper and lower case included. A key the dataset lacks is
        // passed over without an error, unlike in SetFlagField.
        const bool key = std::find(Keys.begin(), Keys.end(), f.FieldName()) != Keys.end();
        // With the key "ID" alone, ID ends up with exactly these three flags, while a field NOME
        // loses only pfInWhere and keeps the others, so it can still be updated.
        if (key) f.ProviderFlags = db::pfInUpdate | db::pfInWhere | db::pfInKey;
        else f.ProviderFlags &= ~static_cast<db::ProviderFlagSet>(db::pfInWhere);
    }
}

TCF_Single_Form7::TCF_Single_Form7(ui::Component* owner, const std::string& name) : TCF_Global_Form7(owner, name) {
    SetCaption("<coloque um título aqui>");
    B_Sair = ToolBar1->AddButton("B_Sair", "&Sair", "Fechar a janela");
    Main_PopupMenu = new ui::PopupMenu(this, "Main_PopupMenu");
    Localizar = Main_PopupMenu->Add("Localizar", "Localizar", "F9");
    LimparFiltro = Main_PopupMenu->Add("LimparFiltro", "Limpar Filtro", "F10");
    Main_PopupMenu->AddSeparator("N2");
    Sair1 = Main_PopupMenu->Add("Sair1", "&Sair", "Ctrl+F4");
    Main_PopupMenu->AttachTo(this);
    B_Sair->OnClick = [this] { B_SairClick(); };
    Sair1->OnClick = [this] { Sair1Click(); };
    // Comes last because FormCreate uses the menu items made above.
    FormCreate();
}

// Both filter items follow the one answer of LocalizaFiltro, which is false here, so neither is
// shown.
void TCF_Single_Form7::FormCreate() {
    Localizar->SetVisible(LocalizaFiltro());
    LimparFiltro->SetVisible(Localizar->Visible());
}

bool TCF_Single_Form7::LocalizaFiltro() { return false; }

void TCF_Single_Form7::B_SairClick() { Close(); }
void TCF_Single_Form7::Sair1Click() { B_Sair->Click(); }

}  // namespace frame
