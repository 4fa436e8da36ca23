/*
 * Walks a dataset with its controls disabled, restoring them in a destructor, and uses that walk
 * to set a flag on each record.
 */
#include "freight/PercorreRegistros.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace freight {

void PercorreRegistros(db::DataSet& ds, const std::function<void()>& visita) {
    const db::Bookmark marca = ds.GetBookmark();
    ds.DisableControls();
    // Created after DisableControls and before the loop, so the destructor runs both when the walk
    // ends and when visita throws.
    struct Resume {
        db::DataSet& ds;
        db::Bookmark marca;
        ~Resume() {
            if (ds.State() == db::DataSetState::Browse && ds.BookmarkValid(marca)) ds.GotoBookmark(marca);
            ds.EnableControls();
        }
    } resume{ds, marca};
    for (ds.First(); !ds.Eof(); ds.Next()) visita();
}

void MarcaRegistros(db::DataSet& ds, int Modo) {
    if (!ds.Active() || ds.IsEmpty()) return;
    PercorreRegistros(ds, [&ds, Modo] {
        if (ds.State() == db::DataSetState::Browse) ds.Edit();
        db::Field& selecionado = ds.FieldByName("SELECIONADO");
        if (Modo == 2) selecionado.AsInteger = selecionado.AsInteger() == 1 ? 0 : 1;
        else selecionado.AsInteger = Modo;
        ds.Post();
    });
}

}  // namespace freight
