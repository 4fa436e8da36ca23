// The billing date of a company, read by the certificate layouts.
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "server/StoredCode.h"

namespace server {

void InstallPrintingRoutines(sqlite3* db) {
    Define(db, "VORLA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", 1, [](Call& c) {
        const auto& map = c.State().billingDates;
        auto it = c.IsNull(0) ? map.end() : map.find(static_cast<int>(c.Number(0)));
        if (it != map.end()) return db::SqlValue::Real(it->second);
        return db::SqlValue::Real(std::floor(rtl::Now() + c.State().clockOffset));
    });
}

}  // namespace server
