/*
 * Runs the shared search dialog on the NomeConexao connection, with query and cdsMain both
 * pointing at the base's single query.
 */
#include "frame/lookup/PesquisaGlobalXE.h"

namespace frame {

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* owner)
    : TF_PesquisaLocaliza(owner, "F_PesquisaGlobalXE", NomeConexao) {
    query = &Dados();
    cdsMain = query;
    cdsMain->Name = "cdsMain";
    cdsMain->AfterOpen = [this](db::DataSet& ds) { cdsMainAfterOpen(ds); };
}

void TF_PesquisaGlobalXE::cdsMainAfterOpen(db::DataSet&) { OcultaRowid(); }

}  // namespace frame
