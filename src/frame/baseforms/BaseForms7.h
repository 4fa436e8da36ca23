#pragma once
// The second line of base forms: TCF_Global_Form7 (tool bar, Enter as Tab
// also in memos) and TCF_Single_Form7 (exit button and its pop-up menu).
#include "platform/db/DataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace frame {

class TCF_Global_Form7 : public ui::Form {
public:
    explicit TCF_Global_Form7(ui::Component* owner = nullptr, const std::string& name = "CF_Global_Form7");

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    QWidget* Template_Separator1;
    ui::Panel* Panel_Separator_1;
    ui::Bevel* Bevel_Panel;
    QWidget* Client;

    void FormKeyPress(char& Key);
    // The named fields get these provider flags and lose their required
    // mark; a name the dataset lacks raises its field-not-found error.
    void SetFlagField(db::DataSet& DataSet, const std::vector<std::string>& Field, db::ProviderFlagSet Flags);
    // The provider identifies updated rows by the key fields alone: the keys
    // get exactly update, where and key; every other field leaves the where.
    void SetFlagKey(db::DataSet& DataSet, const std::vector<std::string>& Keys);
};

class TCF_Single_Form7 : public TCF_Global_Form7 {
public:
    explicit TCF_Single_Form7(ui::Component* owner = nullptr, const std::string& name = "CF_Single_Form7");

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* Main_PopupMenu;
    ui::MenuItem* Localizar;
    ui::MenuItem* LimparFiltro;
    ui::MenuItem* Sair1;

    void FormCreate();
    void B_SairClick();
    void Sair1Click();
    // Whether the form holds a filter component whose find and clear actions
    // the menu items would run. No form of the module holds one.
    bool LocalizaFiltro();
};

}  // namespace frame
