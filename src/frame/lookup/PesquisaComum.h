#pragma once
// What the two generic lookup dialogs (TF_PesquisaBase, TF_PesquisaGlobal)
// share besides their statements: the keys of their own menu and closing
// their query however the dialog ends.
class QKeyEvent;

namespace db {
class Query;
}
namespace ui {
class MenuItem;
}

namespace frame {

// The dialog's own menu takes the keys the focused control's menu did not:
// F3 searches (when it may), Esc cancels. True when the key was taken.
bool TeclaDoMenuDaPesquisa(QKeyEvent* event, ui::MenuItem* Pesquisar1, ui::MenuItem* Cancela1);

// Closes the query when the scope ends, also on error; a failure to close
// does not hide why the dialog ended.
class FechaAoSair {
public:
    explicit FechaAoSair(db::Query& q) : q_(q) {}
    ~FechaAoSair();
    FechaAoSair(const FechaAoSair&) = delete;
    FechaAoSair& operator=(const FechaAoSair&) = delete;

private:
    db::Query& q_;
};

}  // namespace frame
