#pragma once
// The walk of the freight screens over every record of a list: from the
// first record, with the grid's updates held, and back to the record the
// cursor was on afterwards.
#include <functional>

namespace db {
class DataSet;
}

namespace freight {

// Visits every record from the first. Afterwards the grid resumes and the
// cursor goes back to the record it was on, when that is still valid and
// the walk did not leave a record in editing (a row the row check refused
// stays current, as the check left it). Also after an error.
void PercorreRegistros(db::DataSet& ds, const std::function<void()>& visita);

// Sets SELECIONADO of every record, posting each one: Modo 0 unticks all,
// 1 ticks all, 2 inverts (1 becomes 0, anything else 1). Nothing without records.
void MarcaRegistros(db::DataSet& ds, int Modo);

}  // namespace freight
