#pragma once
// The plain lookup dialog: the caller sets the statement of Query (which
// uses the parameter WordSearch), ResultField and WordSearch, then calls
// Open. The typed text is bound to WordSearch in upper case with percent
// signs as the search mode says; a title click sorts by that column,
// toggling the direction.
#include <vector>

#include "frame/lookup/DataSetGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace frame {

class TF_PesquisaGlobal : public ui::Form {
public:
    explicit TF_PesquisaGlobal(ui::Component* owner = nullptr);

    int ResultField = 1;      // 1-based column returned by Open
    bool WordSearch = false;  // show the search panel
    ui::Form* TableForm = nullptr;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    QWidget* Client;  // below the tool bar: the search panel and the grid
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ui::Button* B_Pesquisa;
    ui::Label* Label1;
    ui::RadioButton* RB_Conteudo;
    ui::RadioButton* RB_Iniciado;
    ui::RadioButton* RB_Finalizado;
    DataSetGrid* DBGrid1;
    db::Query* Query;
    db::DataSource* DataSource1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;

    // Column ResultField of the chosen row, or Null when cancelled.
    rtl::Variant Open();
    // Any column (1-based) of the row chosen in the last Open; Null when it
    // was cancelled.
    rtl::Variant GetResults(int index) const;

    // Sorts the grid's query by a column, toggling between ascending and
    // descending; a statement the server refuses is put back.
    void OrdenaGridPorColuna(DataSetGrid* grid, ui::GridColumn& column);

    void FormShow();
    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::GridColumn& Column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BindWordSearch();

    std::vector<rtl::Variant> results_;
};

}  // namespace frame
