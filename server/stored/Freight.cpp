// The romaneio package (freight calculation, closing, reopening, approval of
// the expense entries), the vehicle description and the company permission.
// Every routine checks all it needs before it writes, so that a refusal
// leaves the tables as they were.
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/StoredCode.h"

namespace server {

namespace {

using Row = std::vector<db::SqlValue>;
using Values = std::vector<db::SqlValue>;

// An empty result means no row matched, which differs from a row whose column is NULL; callers
// test the two separately. Where several rows can match and the choice matters, the statement
// itself has to order them.
std::optional<Row> First(const Call& c, const std::string& sql, const Values& values = {}) {
    auto rows = c.Rows(sql, values);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Arguments arrive as doubles; rounding to an integer makes 12.0 bind as the key 12.
db::SqlValue Key(double v) { return db::SqlValue::Int(std::llround(v)); }
// NULL and text both count as 0, so a value whose absence matters is tested with IsNull before it
// gets here.
double Num(const db::SqlValue& v) { return v.IsNumber() ? v.Number() : 0; }

// Invoke turns the exception into the error of the calling statement. Since this never returns,
// code after a check can use the checked value directly.
[[noreturn]] void Refuse(const std::string& message) { throw std::runtime_error(message); }

// The routines take a romaneio or a carrier trip: exactly one of the two keys.
struct Target {
    // Names cannot be bound as values, so table and columns are joined into the statements as
    // text; they come from the literals in TargetOf, while the key is bound.
    const char* table;
    const char* keyColumn;
    const char* historyColumn;
    db::SqlValue key;
};

Target TargetOf(const Call& c) {
    const bool romaneio = !c.IsNull(0), trip = !c.IsNull(1);
    // Equal flags mean both keys or neither: (12, NULL) selects romaneio 12 and (NULL, 7) trip 7,
    // while (NULL, NULL) and (12, 7) are refused.
    if (romaneio == trip) Refuse("Informe o romaneio ou a viagem da transportadora, um dos dois.");
    if (romaneio) return {"\"VORLA_VEN.ROMANEIO\"", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_ROMANEIO", Key(c.Number(0))};
    return {"\"VORLA_VEN.VIAGEM_TRANSPORTADORA\"", "ID_VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA",
            Key(c.Number(1))};
}

// The closing date of the target; refuses a target that does not exist.
db::SqlValue ClosingDate(const Call& c, const Target& t) {
    auto row = First(c, std::string("SELECT DATA_FECHAMENTO_FRETE FROM ") + t.table + " WHERE " + t.keyColumn + " = ?1",
                     {t.key});
    if (!row)
        Refuse(std::string(t.keyColumn) == "SEQUENCIAL_ROMANEIO" ? "Romaneio não encontrado."
                                                                 : "Viagem da transportadora não encontrada.");
    // The row exists at this point, so NULL can only mean that the freight is open.
    return (*row)[0];
}

// Callers pass "F" for a closing and "C" for its undoing, the latter with a justification. Date
// and user come from the SQL functions SYSDATE and ORA_USER, so they follow the session's clock
// offset and user.
void WriteHistory(const Call& c, const Target& t, const char* tipo, const db::SqlValue& justificativa) {
    c.Exec(std::string("INSERT INTO \"VORLA_VEN.HISTORICO_FECHAMENTO_FRETE\" "
                       "(ID_HISTORICO_FECHAMENTO_FRETE, ") +
               t.historyColumn +
               ", DATA, USUARIO, TIPO, JUSTIFICATIVA_CANCELAMENTO) "
               "VALUES (NEXTVAL('VORLA_VEN.SQ_HISTORICO_FECHAMENTO_FRETE'), ?1, SYSDATE(), ORA_USER(), ?2, ?3)",
           {t.key, db::SqlValue::Text(tipo), justificativa});
}

// Entries under the expense headers of the target.
std::string EntriesOf(const Target& t) {
    // The condition uses slot ?1, so a statement that includes it must bind the target's key
    // first. It starts with the bare column name, which lets FecharFrete put its alias "I." in
    // front.
    return std::string(
               "SEQUENCIAL_CONTROLE IN (SELECT L.SEQUENCIAL_CONTROLE FROM \"VORLA_FRO.LANCAMENTO_DESPESA\" L "
               "WHERE L.") +
           t.keyColumn + " = ?1)";
}

db::SqlValue FecharFrete(Call& c) {
    Target t = TargetOf(c);
    // The lookup also refuses an unknown target, so the updates below have a row to change.
    if (!ClosingDate(c, t).IsNull()) Refuse("O frete já está fechado.");
    // A romaneio keeps the value CalcularFrete stored. For a trip, the left join and NVL let an
    // entry without an expense type count as 'C', and entries in state 'R' are left out: 100 of
    // type 'C', 50 without a type and 30 in state 'R' give 150. No entries at all give 0, not
    // NULL.
    if (std::string(t.keyColumn) == "ID_VIAGEM_TRANSPORTADORA") {
        // A trip has no calculation: its freight is what its entries credit.
        c.Exec(
            "UPDATE \"VORLA_VEN.VIAGEM_TRANSPORTADORA\" SET VALOR_FRETE = "
            "(SELECT NVL(SUM(I.VALOR_DESPESA), 0) FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" I "
            "LEFT JOIN \"VORLA_FRO.TIPO_DESPESA\" T ON T.SEQUENCIAL_TIPO_DESPESA = I.SEQUENCIAL_TIPO_DESPESA "
            "WHERE I." +
                EntriesOf(t) +
                " AND NVL(T.TIPO_DESPESA, 'C') = 'C' AND NVL(I.SITUACAO_APROVACAO, 'P') <> 'R') "
                "WHERE ID_VIAGEM_TRANSPORTADORA = ?1",
            {t.key});
    }
    // TRUNC drops the time of day, so the closing is stored as a plain date of the server's clock.
    c.Exec(std::string("UPDATE ") + t.table + " SET DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE()) WHERE " + t.keyColumn +
               " = ?1",
           {t.key});
    WriteHistory(c, t, "F", db::SqlValue::Null());
    return db::SqlValue::Null();
}

db::SqlValue DesfazFechamentoFrete(Call& c) {
    Target t = TargetOf(c);
    std::string justificativa = c.Text(2);
    // NULL reads as empty text, so a missing justification is refused like an empty one, before
    // the target is looked up.
    if (justificativa.empty()) Refuse("Informe a justificativa para desfazer o fechamento do frete.");
    if (ClosingDate(c, t).IsNull()) Refuse("O frete não está fechado.");
    // Only the date is cleared; the freight value stays, and for a romaneio the NULL date is what
    // lets CalcularFrete run again.
    c.Exec(std::string("UPDATE ") + t.table + " SET DATA_FECHAMENTO_FRETE = NULL WHERE " + t.keyColumn + " = ?1",
           {t.key});
    WriteHistory(c, t, "C", db::SqlValue::Text(justificativa));
    return db::SqlValue::Null();
}

// Approval marks every pending or seen entry approved and records who did it;
// cancelling gives the entries approved that way their earlier state back.
db::SqlValue AprovarLancamento(Call& c) {
    Target t = TargetOf(c);
    // Called for its refusal of an unknown target. The date is not looked at, so entries can be
    // approved whether the freight is open or closed.
    ClosingDate(c, t);
    const std::string pending = "SELECT SEQUENCIAL_ITEM_LANCAMENTO FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" WHERE " +
                                EntriesOf(t) + " AND SITUACAO_APROVACAO IN ('P', 'V')";
    // The approval rows are written before the state changes, because the query finds its entries
    // by state 'P' or 'V' and would find none after the update. IN does not match NULL, so an
    // entry without a state is passed over.
    c.Exec(
        "INSERT INTO \"VORLA_FIN.TITULO_PAGAR_APROVACAO\" (ID_TITULO_PAGAR_APROVACAO, ID_ITEM_LANCAMENTO_DESPESA, "
        "TIPO, DATA, USUARIO) SELECT NEXTVAL('VORLA_FIN.SQ_TITULO_PAGAR_APROVACAO'), SEQUENCIAL_ITEM_LANCAMENTO, "
        "'A', SYSDATE(), ORA_USER() FROM (" +
            pending + ")",
        {t.key});
    // Repeats the condition of the query above; the two must stay alike, or an entry would be
    // approved without a record or recorded without being approved.
    c.Exec("UPDATE \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" SET SITUACAO_APROVACAO = 'A' WHERE " + EntriesOf(t) +
               " AND SITUACAO_APROVACAO IN ('P', 'V')",
           {t.key});
    return db::SqlValue::Null();
}

db::SqlValue CancelarLancamento(Call& c) {
    Target t = TargetOf(c);
    // As in AprovarLancamento, only the check that the target exists is wanted here.
    ClosingDate(c, t);
    // Restricts the change to entries that have an approval row, so one in state 'A' without such
    // a row keeps its state.
    const std::string approved =
        "SELECT A.ID_ITEM_LANCAMENTO_DESPESA FROM \"VORLA_FIN.TITULO_PAGAR_APROVACAO\" A "
        "WHERE A.TIPO = 'A'";
    // The earlier state is derived from the records: an entry with a 'V' row goes back to 'V', one
    // without goes back to 'P'. This must run before the delete, since it recognises the entries
    // by the 'A' rows that the delete removes.
    c.Exec(
        "UPDATE \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" SET SITUACAO_APROVACAO = "
        "CASE WHEN EXISTS (SELECT 1 FROM \"VORLA_FIN.TITULO_PAGAR_APROVACAO\" V "
        "WHERE V.ID_ITEM_LANCAMENTO_DESPESA = SEQUENCIAL_ITEM_LANCAMENTO AND V.TIPO = 'V') THEN 'V' ELSE 'P' END "
        "WHERE " +
            EntriesOf(t) + " AND SITUACAO_APROVACAO = 'A' AND SEQUENCIAL_ITEM_LANCAMENTO IN (" + approved + ")",
        {t.key});
    // The 'V' rows remain, so an entry approved and cancelled once more still returns to 'V'.
    c.Exec(
        "DELETE FROM \"VORLA_FIN.TITULO_PAGAR_APROVACAO\" WHERE TIPO = 'A' AND ID_ITEM_LANCAMENTO_DESPESA IN "
        "(SELECT SEQUENCIAL_ITEM_LANCAMENTO FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" WHERE " +
            EntriesOf(t) + ")",
        {t.key});
    return db::SqlValue::Null();
}

// The freight of a romaneio from its carrier's price table: the calculation
// the carrier has for the company (the transshipment one for transshipment
// loads), the destination's price for the delivery sector and the vehicle's
// fleet type, priced by the table's value type; distance-band tables price
// the planned distance with a tariff plus a value per km.
struct Priced {
    // The price in the table's currency, with the table's description for the entry's note and the
    // expense type under which CalcularFrete books it.
    double value = 0;
    std::string table;
    db::SqlValue expenseType;
};

// Reads r by position, in the column order of the SELECT in CalcularFrete: company, carrier,
// vehicle, two transshipment flags, sector, first and last km, planned km. A change to that list
// needs the same change here. Nothing is written, so a refusal at any point leaves the tables
// alone.
Priced PriceRomaneio(const Call& c, const db::SqlValue& key, const Row& r) {
    const db::SqlValue& empresa = r[0];
    const db::SqlValue& transportadora = r[1];
    const db::SqlValue& veiculo = r[2];
    const bool transbordo = Num(r[3]) == 1 || Num(r[4]) == 1;
    // Driven distance from the two odometer values: 1000 and 1250 give 250 km. The query turns
    // missing ones into 0.
    const double kmRodados = Num(r[7]) - Num(r[6]);

    auto settings =
        First(c,
              "SELECT ID_CALCULO_FRETE, ID_CALCULO_TRANSBORDO FROM \"VORLA_VEN.TRANSPORTADORA_FRETE_VENDA\" "
              "WHERE CODIGO_EMPRESA = ?1 AND SEQUENCIAL_TRANSPORTADORA = ?2",
              {empresa, transportadora});
    // Column 1 is the transshipment calculation. A carrier without a settings row and one whose
    // chosen column is NULL end in the same refusal; the other column is not tried instead.
    const db::SqlValue calculo = settings ? (*settings)[transbordo ? 1 : 0] : db::SqlValue::Null();
    if (calculo.IsNull()) Refuse("A transportadora do romaneio não tem cálculo de frete configurado para a empresa.");
    auto calc =
        First(c,
              "SELECT C.ID_PRECO_FRETE_DESTINO, C.SEQUENCIAL_TIPO_DESPESA, NVL(PF.TIPO_CALCULO_FRETE, 0), "
              "PF.DESCRICAO FROM \"VORLA_VEN.CALCULO_FRETE\" C "
              "JOIN \"VORLA_VEN.PRECO_FRETE_DESTINO\" PF ON PF.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO "
              "WHERE C.ID_CALCULO_FRETE = ?1",
              {calculo});
    // The inner join yields no row when the calculation has no price table. The expense type is
    // required as well, because the freight entry is booked under it.
    if (!calc || (*calc)[1].IsNull()) Refuse("O cálculo de frete da transportadora está incompleto.");
    if (veiculo.IsNull()) Refuse("Código do Veículo não Informado no Romaneio !");
    auto frota = First(c, "SELECT CODIGO_TIPO FROM \"VORLA_FRO.EQUIPAMENTO\" WHERE CODIGO_EQUIPAMENTO = ?1", {veiculo});
    // Prices are kept per fleet type, so a vehicle that is not registered or has no type cannot be
    // priced.
    if (!frota || (*frota)[0].IsNull()) Refuse("O veículo do romaneio não tem tipo de frota.");

    // The romaneio's own sector, else the farthest sector among its customers
    // and those of the romaneios it carries.
    db::SqlValue setor = r[5];
    if (setor.IsNull()) {
        // Inner joins drop customers without a sector. NULLS LAST keeps a sector of unknown
        // distance from winning: of 120, 80 and NULL, the one at 120 is taken.
        auto far = First(c,
                         "SELECT S.ID_SETOR_ENTREGA FROM \"VORLA_VEN.PEDIDO\" P "
                         "JOIN \"VORLA_VEN.ROMANEIO\" RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                         "JOIN \"VORLA_FIN.CLIENTE\" CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                         "JOIN \"VORLA_VEN.SETOR_ENTREGA\" S ON S.ID_SETOR_ENTREGA = CL.ID_SETOR_ENTREGA "
                         "WHERE RO.SEQUENCIAL_ROMANEIO = ?1 OR RO.SEQUENCIAL_ROMANEIO_MESTRE = ?1 "
                         "ORDER BY S.DISTANCIA_KM DESC NULLS LAST LIMIT 1",
                         {key});
        if (far) setor = (*far)[0];
    }
    if (setor.IsNull()) Refuse("O romaneio não tem setor de entrega.");

    Priced p;
    p.expenseType = (*calc)[1];
    p.table = (*calc)[3].s;
    const db::SqlValue destino = (*calc)[0];
    const db::SqlValue tipoFrota = (*frota)[0];

    // Distance-band tables are priced completely in this branch, which returns before the sector
    // price and the weights are read.
    if (Num((*calc)[2]) == 1) {
        auto dist =
            First(c, "SELECT DISTANCIA_KM FROM \"VORLA_VEN.SETOR_ENTREGA\" WHERE ID_SETOR_ENTREGA = ?1", {setor});
        double previsto = Num(r[8]);
        // The planned distance of the romaneio has precedence; when it is 0 or NULL, the sector's
        // distance stands in. The same figure then selects the band and multiplies the km value.
        if (previsto == 0 && dist) previsto = Num((*dist)[0]);
        auto band = First(c,
                          "SELECT VALOR_TARIFA, VALOR_KM FROM \"VORLA_VEN.V_FRETE_DESTINO_FAIXA_KM\" "
                          "WHERE ID_PRECO_FRETE_DESTINO = ?1 AND TIPO_FROTA = ?2 "
                          "AND ?3 BETWEEN DISTANCIA_INICIAL AND DISTANCIA_KM_VIAGEM",
                          {destino, tipoFrota, db::SqlValue::Real(previsto)});
        if (!band) Refuse("Não foi encontrada faixa de distância da tabela de frete para o romaneio.");
        // A tariff of 200 and 2.50 per km over 180 km give 200 + 450 = 650.
        p.value = Num((*band)[0]) + Num((*band)[1]) * previsto;
        return p;
    }

    auto price = First(c,
                       "SELECT P.TIPO_VALOR, F.VALOR, F.PESO_MAXIMO, F.ID_PRECO_FRETE_DESTINO_FROTA "
                       "FROM \"VORLA_VEN.PRECO_FRETE_DESTINO_ITEM\" P "
                       "JOIN \"VORLA_VEN.PRECO_FRETE_DESTINO_FROTA\" F ON F.ID_PRECO_FRETE_DESTINO_ITEM = "
                       "P.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = ?3 "
                       "WHERE P.ID_PRECO_FRETE_DESTINO = ?1 AND P.ID_SETOR_ENTREGA = ?2",
                       {destino, setor, tipoFrota});
    // Both the sector and the fleet type must match; there is no fallback to another fleet type's
    // price.
    if (!price) Refuse("Não foi encontrada tabela de preço de frete para o setor e o tipo de frota do romaneio.");
    const std::string tipo = (*price)[0].s;
    const double valor = Num((*price)[1]);
    const db::SqlValue frotaPreco = (*price)[3];

    // Sums without GROUP BY give one row even when there are no items, so the result needs no
    // check before use. An item without a gross weight counts with QUANTIDADE_FATURAR, and with 0
    // if that is missing too.
    auto weights = First(c,
                         "SELECT NVL(SUM(IP.QUANTIDADE_PESO), 0), "
                         "NVL(SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_FATURAR, 0))), 0) "
                         "FROM \"VORLA_VEN.ITEM_PEDIDO\" IP JOIN \"VORLA_VEN.PEDIDO\" P ON P.SEQUENCIAL_PEDIDO = "
                         "IP.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = ?1",
                         {key});
    const double pesoLiquido = Num((*weights)[0]), pesoBruto = Num((*weights)[1]);

    if (tipo == "P") {
        // Price per weight unit times the net weight: 0.35 for 12000 gives 4200.
        p.value = valor * pesoLiquido;
    } else if (tipo == "K") {
        // MAX gives a row even when no band fits, with NULL in it, so the NULL test is what
        // detects a missing band. Where bands overlap, the highest value wins.
        auto band = First(c,
                          "SELECT MAX(VALOR) FROM \"VORLA_VEN.PRECO_FRETE_FAIXA_KG\" WHERE "
                          "ID_PRECO_FRETE_DESTINO_FROTA = ?1 AND ?2 BETWEEN FAIXA_KG_INICIAL AND FAIXA_KG_FINAL",
                          {frotaPreco, db::SqlValue::Real(pesoLiquido)});
        if (!band || (*band)[0].IsNull())
            Refuse("Não foi encontrada faixa de peso da tabela de frete para o romaneio.");
        // The band's value is the whole price and is not multiplied by the weight.
        p.value = Num((*band)[0]);
    } else if (tipo == "M") {
        auto band = First(c,
                          "SELECT NVL(FATOR, 1) FROM \"VORLA_VEN.PRECO_FRETE_FAIXA_KM\" WHERE "
                          "ID_PRECO_FRETE_DESTINO_FROTA = ?1 AND ?2 BETWEEN FAIXA_KM_INICIAL AND FAIXA_KM_FINAL",
                          {frotaPreco, db::SqlValue::Real(kmRodados)});
        // Unlike the weight bands, a missing km band is no refusal: the factor is then 1. At 2.00
        // per km, 300 km and a factor of 1.1 give 660.
        p.value = valor * kmRodados * (band ? Num((*band)[0]) : 1);
    } else if (tipo == "FB") {
        // The bonuses count the km driven beyond the start of the band.
        auto band = First(c,
                          "SELECT FAIXA_KM_INICIAL, NVL(VALOR_BONUS_KM, 0), NVL(VALOR_BONUS_KM_PESO, 0) "
                          "FROM \"VORLA_VEN.PRECO_FRETE_FAIXA_KM\" WHERE ID_PRECO_FRETE_DESTINO_FROTA = ?1 "
                          "ORDER BY FAIXA_KM_INICIAL LIMIT 1",
                          {frotaPreco});
        // The fixed value applies even without a band; bonuses are added only when the vehicle
        // price has one, counted from its lowest start.
        p.value = valor;
        if (band) {
            const double inicio = Num((*band)[0]);
            // With a value of 1000, a start of 200 km, 350 km driven and a bonus of 1.50, this
            // gives 1000 + 1.50 * 150 = 1225.
            if (inicio < kmRodados) p.value += Num((*band)[1]) * (kmRodados - inicio);
            const double pesoMaximo = Num((*price)[2]);
            // The second bonus applies when the gross weight exceeds the maximum; a maximum of 0
            // or NULL turns it off. At 0.40 per km, the example above rises by 60 to 1285.
            if (pesoMaximo > 0 && pesoMaximo < pesoBruto) p.value += Num((*band)[2]) * (kmRodados - inicio);
        }
    } else {
        // Any type not tested above ends here as well, with the price taken as it stands.
        p.value = valor;  // 'F' closed value, 'C' combined
    }
    // Rounds to cents, halves away from zero: 1234.567 becomes 1234.57.
    p.value = std::round(p.value * 100) / 100;
    return p;
}

db::SqlValue CalcularFrete(Call& c) {
    if (c.IsNull(0)) Refuse("Informe o romaneio.");
    const db::SqlValue key = Key(c.Number(0));
    auto r = First(c,
                   "SELECT CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, NVL(TRANSBORDO_CARGA, 0), "
                   "NVL(POSSUI_ROMANEIO_TRANSBORDO, 0), ID_SETOR_ENTREGA, NVL(KM_INICIAL, 0), NVL(KM_FINAL, 0), "
                   "KM_TOTAL_VIAGEM_ROTEIRIZACAO, DATA_SAIDA, DATA_FECHAMENTO_FRETE "
                   "FROM \"VORLA_VEN.ROMANEIO\" WHERE SEQUENCIAL_ROMANEIO = ?1",
                   {key});
    if (!r) Refuse("Romaneio não encontrado.");
    // A closed freight keeps its value; DesfazFechamentoFrete has to reopen it before a new
    // calculation.
    if (!(*r)[10].IsNull()) Refuse("O frete do romaneio já está fechado.");
    // The entry needs an expense header to hang from; with several, the one with the lowest
    // control number is used in each run.
    auto header =
        First(c,
              "SELECT SEQUENCIAL_CONTROLE FROM \"VORLA_FRO.LANCAMENTO_DESPESA\" WHERE SEQUENCIAL_ROMANEIO = ?1 "
              "ORDER BY SEQUENCIAL_CONTROLE LIMIT 1",
              {key});
    if (!header) Refuse("O romaneio não tem lançamento de despesa.");
    // Priced before the first write, because most refusals come from here and must find the tables
    // unchanged.
    const Priced p = PriceRomaneio(c, key, *r);

    // The delete looks for origin 'A' without a CTE complement, which is how the insert marks its
    // own entry. Running the calculation twice thus leaves one entry, and those of other origins
    // under the header stay.
    const db::SqlValue controle = (*header)[0];
    // A new calculation replaces the freight entry of an earlier one.
    c.Exec(
        "DELETE FROM \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" WHERE SEQUENCIAL_CONTROLE = ?1 AND ORIGEM = 'A' "
        "AND SEQUENCIAL_TIPO_DESPESA = ?2 AND NVL(COMPLEMENTO_CTE, 0) = 0",
        {controle, p.expenseType});
    // Selecting from the expense type supplies its group. Quantity is 1, so unit value and total
    // are the same figure, and the date is the departure day or, without one, the server's current
    // day.
    c.Exec(
        "INSERT INTO \"VORLA_FRO.ITEM_LANCAMENTO_DESPESA\" (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
        "SEQUENCIAL_TIPO_DESPESA, CODIGO_FORNECEDOR, DATA_OCORRENCIA, QUANTIDADE, VALOR_UNITARIO, VALOR_DESPESA, "
        "ID_GRUPO_DESPESA, OBSERVACAO, ORIGEM, COMPLEMENTO_CTE) "
        "SELECT NEXTVAL('VORLA_FRO.SQ_ITEM_LANCAMENTO_DESPESA'), ?1, ?2, ?3, TRUNC(NVL(?4, SYSDATE())), 1, ?5, ?5, "
        "T.ID_GRUPO_DESPESA, ?6, 'A', 0 FROM \"VORLA_FRO.TIPO_DESPESA\" T WHERE T.SEQUENCIAL_TIPO_DESPESA = ?2",
        {controle, p.expenseType, (*r)[1], (*r)[9], db::SqlValue::Real(p.value),
         db::SqlValue::Text("Frete calculado pela tabela " + p.table)});
    // Stores the figure just booked, so that romaneio and entry agree.
    c.Exec("UPDATE \"VORLA_VEN.ROMANEIO\" SET VALOR_FRETE = ?2 WHERE SEQUENCIAL_ROMANEIO = ?1",
           {key, db::SqlValue::Real(p.value)});
    return db::SqlValue::Null();
}

}  // namespace

// SQLite finds a function by name and argument count together, so each count here must equal what
// the calling statements pass; for the routines that take two keys, the unused one is passed as
// NULL.
void InstallFreightRoutines(sqlite3* db) {
    Define(db, "VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE", 1, CalcularFrete);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE", 3, FecharFrete);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE", 3, DesfazFechamentoFrete);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO", 2, AprovarLancamento);
    Define(db, "VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO", 2, CancelarLancamento);

    // The registered vehicle's description; a test may give one of its own.
    Define(db, "VORLA_FRO.DESCRICAO_EQUIPAMENTO", 1, [](Call& c) {
        if (c.IsNull(0)) return db::SqlValue::Null();
        const long long code = std::llround(c.Number(0));
        const auto& map = c.State().equipmentDescriptions;
        // The session's text comes before the table, so it also answers for a vehicle that is not
        // registered.
        if (auto it = map.find(code); it != map.end()) return db::SqlValue::Text(it->second);
        // Without a description, brand and model are joined by a space; TRIM removes that space
        // when one of them is missing. A vehicle that is not found gives NULL.
        auto row = First(c,
                         "SELECT NVL(DESCRICAO, TRIM(NVL(MARCA, '') || ' ' || NVL(MODELO, ''))) "
                         "FROM \"VORLA_FRO.EQUIPAMENTO\" WHERE CODIGO_EQUIPAMENTO = ?1",
                         {db::SqlValue::Int(code)});
        return row ? (*row)[0] : db::SqlValue::Null();
    });

    // The companies of the user's rows; a test may set the list in the session.
    Define(db, "VORLA.PERMISSAO_EMPRESA", 1, [](Call& c) {
        // No company is answered with 0, not NULL, so the caller gets a plain refusal.
        if (c.IsNull(0)) return db::SqlValue::Int(0);
        const int company = static_cast<int>(std::llround(c.Number(0)));
        // A list that is set but empty permits no company, while a list that is not set leaves the
        // decision to the table.
        if (const auto& allowed = c.State().permittedCompanies)
            return db::SqlValue::Int(allowed->count(company) ? 1 : 0);
        // The existence of a row for the session's user and the company is the permission; no
        // column of it is read.
        auto row = First(c, "SELECT 1 FROM \"VORLA.USUARIO_EMPRESA\" WHERE USERNAME = ?1 AND CODIGO_EMPRESA = ?2",
                         {db::SqlValue::Text(c.State().user), db::SqlValue::Int(company)});
        return db::SqlValue::Int(row ? 1 : 0);
    });
}

}  // namespace server
