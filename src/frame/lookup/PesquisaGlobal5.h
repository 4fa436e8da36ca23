#pragma once
// The lookup dialog of the freight screens: the user narrows the caller's
// rows down by one column and chooses one; Open returns one column of it.
#include "frame/lookup/PesquisaBase.h"

namespace frame {

class TF_PesquisaGlobal5 : public TF_PesquisaLocaliza {
public:
    explicit TF_PesquisaGlobal5(ui::Component* owner = nullptr);

    db::Query* Query;

    void DBGrid1DblClick();
    void DBGrid1TitleClick(ui::GridColumn& Column);
    void B_OKClick();
    void B_CancelaClick();
    void QueryAfterOpen(db::DataSet& DataSet);
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();
    void Localizar1Click();
    // Published but bound to no component.
    void DBGrid3D1DblClick();
    void B_SairClick();
    void B_SairClick2();
};

}  // namespace frame
