#pragma once
// The first line of base forms: TF_Global_Form5 (the white tool bar),
// TF_Single_Form5 (exit button, Esc item, Enter as Tab) and TF_Consult_Form5
// (the list forms' search button and sort by title). No virtual methods:
// behaviour lives in handlers that derived forms rebind, calling the base
// handler first.
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

namespace frame {

class TF_Global_Form5 : public ui::Form {
public:
    explicit TF_Global_Form5(ui::Component* owner = nullptr, const std::string& name = "F_Global_Form5");

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Panel* Panel_Separator_1;
    ui::Bevel* Bevel_Panel;
    // Where derived forms put their controls, below the tool bar.
    QWidget* Client;

protected:
    void SetSizeable(bool sizeable);
};

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(ui::Component* owner = nullptr, const std::string& name = "F_Single_Form5");
    ~TF_Single_Form5() override;

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormKeyPress(char& Key);
    void B_SairClick();
    void Sair1Click();
};

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    explicit TF_Consult_Form5(ui::Component* owner = nullptr, const std::string& name = "F_Consult_Form5");

    QWidget* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;

    void B_LocalizaClick();
    // Sorts the column's grid by the column: the order lines of its query are
    // rewritten and the query reopened.
    void CliqueTitulo(ui::GridColumn& Column);
};

}  // namespace frame
