#pragma once
// What the lookup dialogs with a search panel share (TF_PesquisaGlobal5,
// TF_PesquisaGlobal2, TF_PesquisaGlobalXE): the caller's statement wrapped
// between marker lines, a search on one of the query's columns with an
// operator and a case mode, a title sort, and one column of the chosen row
// as the result. Each dialog adds its own components and differences.
#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

#include "frame/lookup/DataSetGrid.h"
#include "frame/lookup/PesquisaSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace frame {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

using ComboBox = ui::Control<QComboBox>;

class TF_PesquisaBase : public ui::Form {
public:
    // Public fields of every lookup dialog; only the plain dialog reads the
    // first two.
    int ResultField = 0;
    bool WordSearch = false;
    ui::Form* TableForm = nullptr;
    // 1 while the search panel is in use, 0 otherwise.
    int Tag = 0;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    QWidget* Client;  // below the tool bar: the search panel and the grid
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::Panel* Panel1;
    ui::Edit* Word_Search;
    ComboBox* ComboBox1;  // the query's columns
    ComboBox* ComboBox2;  // the operators
    ui::RadioButton* RadioMaiuscula;
    ui::RadioButton* RadioMinuscula;
    ui::RadioButton* RadioIdentico;
    DataSetGrid* DBGrid1;
    db::DataSource* DataSource1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Pesquisar1;
    ui::MenuItem* OK1;
    ui::MenuItem* Cancela1;
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Localizar1;

    // The dataset the grid shows.
    db::Query& Dados() const { return *dados_; }

    // The comparison part of the condition for an operator of the list and
    // the typed value (the value is bound, never written into the text).
    Comparacao Predicado(const std::string& operador, const std::string& valor) const {
        return frame::Predicado(operador, valor);
    }

    // The statement lines the dialog works on.
    const rtl::TStringList& Linhas() const { return dados_->SQL.Strings(); }

    // What sets the dialogs apart.
    struct Variante {
        std::vector<std::string> operadores;
        bool ocultaRowid;   // ROWID hidden in the grid and left out of the column list
        bool okAutomatico;  // a search that finds one row chooses it
        bool comOrdem;      // Open takes an order column
    };

protected:
    // The dialog's query runs on the database named conexao.
    TF_PesquisaBase(ui::Component* owner, const std::string& name, const std::string& conexao, Variante v);

    // The dialog's search button (B_Localiza or B_Pesquisa) clicked.
    std::function<void()> ClicaPesquisa;
    // Shown with the search panel (B_Localiza), when the dialog has one.
    QWidget* botaoPesquisa_ = nullptr;

    rtl::Variant Executa(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                         const std::string& OrderField);
    void Pesquisa();
    void OrdenaPorTitulo(ui::GridColumn& Column);
    void EscolheOk();
    void Cancela();
    // Hides the ROWID column of the grid.
    void OcultaRowid();
    // Raises unless name is one of the columns the query opened with.
    void ExigeColuna(const std::string& name, const char* what) const;

    void keyPressEvent(QKeyEvent* event) override;

private:
    db::Query* dados_;
    Variante variante_;
    std::vector<std::string> colunas_;  // of the last open
};

// The dialogs whose search runs from a Localizar button of the tool bar,
// enabled while the search box holds text (TF_PesquisaGlobal5 and
// TF_PesquisaGlobalXE, which differ only in the connection of their query).
class TF_PesquisaLocaliza : public TF_PesquisaBase {
public:
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;

    // Shows the caller's statement's rows; the value of column ResultField
    // (1-based, ROWID counted) of the chosen row, or Null when cancelled.
    // DefaultField and DefaultOperator are 1-based positions in the column
    // and operator lists; OrderField, when given, must be one of the
    // statement's columns.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const std::string& OrderField);

    void FormShow();
    void Word_SearchChange();
    void Word_SearchKeyDown(int& Key, ui::ShiftState Shift);
    void B_LocalizaClick();

protected:
    TF_PesquisaLocaliza(ui::Component* owner, const std::string& name, const std::string& conexao);
};

}  // namespace frame
