// The billing date of a company, read by the certificate layouts.
#include <cmath>

#include "server/StoredCode.h"

namespace server {

void InstallPrintingRoutines(sqlite3* db) {
    // The company's stored billing date; a test may give one of its own. No
    // company, or a company without one, gives null.
    Define(db, "VORLA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, [](Call& c) {
        if (c.IsNull(0)) return db::SqlValue::Null();
        const int company = static_cast<int>(std::llround(c.Number(0)));
        const auto& map = c.State().billingDates;
        if (auto it = map.find(company); it != map.end()) return db::SqlValue::Real(it->second);
        const auto rows = c.Rows("SELECT DATA_FATURAMENTO FROM \"VORLA_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = ?1",
                                 {db::SqlValue::Int(company)});
        return rows.empty() ? db::SqlValue::Null() : rows.front().front();
    });
}

}  // namespace server
