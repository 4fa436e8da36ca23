// The romaneio package and the vehicle description. Their bodies work on the
// freight tables and grow with the freight screens; until then they answer
// from the session state (and fail when a test asks them to).
#include <cmath>

#include "server/StoredCode.h"

namespace server {

void InstallFreightRoutines(sqlite3* db) {
    auto none = [](Call&) { return db::SqlValue::Null(); };
    Define(db, "VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE", 1, none);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE", 3, none);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE", 3, none);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO", 2, none);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO", 2, none);
    Define(db, "VORLA_FRO.DESCRICAO_EQUIPAMENTO", 1, [](Call& c) {
        if (c.IsNull(0)) return db::SqlValue::Null();
        const auto& map = c.State().equipmentDescriptions;
        auto it = map.find(std::llround(c.Number(0)));
        return it == map.end() ? db::SqlValue::Null() : db::SqlValue::Text(it->second);
    });
}

}  // namespace server
