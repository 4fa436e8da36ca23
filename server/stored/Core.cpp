// Stored code of the module frame: session company, rights, error texts,
// accounting inconsistencies, company permissions, clock and user.
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "server/StoredCode.h"

namespace server {

namespace {

// Whole values go back as integers, so company 1 reads as "1" in text and not as "1.0". The bound
// lies below 2^53, up to which a double holds every whole number exactly; it also keeps infinity
// away from the cast.
db::SqlValue Number(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9e15) return db::SqlValue::Int(static_cast<long long>(v));
    return db::SqlValue::Real(v);
}

db::SqlValue Optional(const std::optional<double>& v) { return v ? Number(*v) : db::SqlValue::Null(); }

}  // namespace

void InstallCoreRoutines(sqlite3* db) {
    Define(db, "VORLA.SET_NLS_PARAMETERS", 0, [](Call&) { return db::SqlValue::Null(); });
    // A null argument sets company 0, because Number reads null as 0.
    Define(db, "VORLA.PKG_VORLA.SET_EMPRESA", 1, [](Call& c) {
        c.State().empresa = c.Number(0);
        return db::SqlValue::Null();
    });
    Define(db, "VORLA.PKG_VORLA.GET_EMPRESA", 0, [](Call& c) { return Number(c.State().empresa); });
    Define(db, "VORLA.PKG_VORLA.GET_NO_INSERT", 0, [](Call& c) { return Optional(c.State().noInsert); });
    Define(db, "VORLA.PKG_VORLA.GET_NO_UPDATE", 0, [](Call& c) { return Optional(c.State().noUpdate); });
    Define(db, "VORLA.PKG_VORLA.GET_NO_DELETE", 0, [](Call& c) { return Optional(c.State().noDelete); });

    // The search is case-sensitive and follows the list's order: with "FK" ahead of "FK_A", a
    // message containing FK_A gets the text of "FK". A narrower key therefore has to stand first.
    Define(db, "VORLA.PKG_ERRO.MENSAGEM_ERRO", 1, [](Call& c) {
        std::string raw = c.Text(0);
        for (const auto& [key, text] : c.State().errorTexts)
            if (raw.find(key) != std::string::npos) return db::SqlValue::Text(text);
        return db::SqlValue::Text(raw);
    });

    // Writes the session's list without emptying it, so a second call inserts the same rows again
    // unless ZERA_INCONSISTENCIA ran between them.
    Define(db, "VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, [](Call& c) {
        for (const auto& i : c.State().inconsistencies)
            c.Exec(
                "INSERT INTO \"VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                {db::SqlValue::Int(i.codigoEmpresa), db::SqlValue::Real(i.data), Number(i.chave),
                 db::SqlValue::Text(i.especie), db::SqlValue::Text(i.documento), db::SqlValue::Text(i.descricaoErro)});
        return db::SqlValue::Null();
    });
    // Empties the session's list; rows already written to the table stay.
    Define(db, "VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, [](Call& c) {
        c.State().inconsistencies.clear();
        return db::SqlValue::Null();
    });

    // The server's clock runs at its own offset from the workstation's.
    Define(db, "SYSDATE", 0, [](Call& c) { return db::SqlValue::Real(rtl::Now() + c.State().clockOffset); });
    Define(db, "ORA_USER", 0, [](Call& c) { return db::SqlValue::Text(c.State().user); });
    // The role is only appended to the list, so enabling one twice lists it twice.
    Define(db, "ORA_SET_ROLE", 1, [](Call& c) {
        c.State().roles.push_back(c.Text(0));
        return db::SqlValue::Null();
    });
}

}  // namespace server
