// The romaneio package, the vehicle description and the company permission
// of the embedded server, called through SQL as the screens call them.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "support/ServerFixture.h"

namespace {

using testsupport::ServerDatabase;
using testsupport::ValueText;

// gtest builds a new fixture object for each test, so each one starts from its own ServerDatabase
// and changes made by one test do not reach the next. The server is a member and is therefore
// constructed before SetUp fixes the clock; the statements that a test runs afterwards see the
// fixed time.
class FreightStoredCode : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands at 15:45 and kToday at midnight, so a closing date equal to kToday must
        // have lost its time of day.
        rtl::SetClock([] { return rtl::EncodeDateTime(2026, 12, 17, 15, 45, 0); });
    }
    // The clock is set through a global call and outlives the fixture, so it has to be given back
    // for the tests that follow.
    void TearDown() override { rtl::ResetClock(); }

    // Reads one value as text, with a database null shown as "<null>", so a null and an empty
    // string stay apart in the comparisons.
    std::string Text(const std::string& sql) { return ValueText(server.Scalar(sql)); }
    // The message the server raises for a block (without the statement the
    // error carries after it), empty when the block runs.
    std::string Failure(const std::string& block) {
        try {
            server.Exec(block);
        } catch (const std::exception& e) {
            std::string message = e.what();
            // When the message has no line break, find gives npos and substr returns the whole
            // text.
            return message.substr(0, message.find('\n'));
        }
        return {};
    }

    ServerDatabase server;
};

const double kToday = rtl::EncodeDate(2026, 12, 17);

// One thing whose freight can be closed, a load list or a trip, with the SQL fragments that let
// the same test body run on both.
struct Target {
    const char* name;
    // Spliced in as the first two arguments of the routines; exactly one of them is not NULL.
    const char* keys;  // romaneio, trip
    const char* table;
    const char* where;
    // Also demands that the other key is null, so a history row that carried both keys would not
    // be counted.
    const char* historyWhere;
};

const Target kTargets[] = {
    {"romaneio", "513, NULL", "VORLA_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO = 513",
     "SEQUENCIAL_ROMANEIO = 513 AND ID_VIAGEM_TRANSPORTADORA IS NULL"},
    {"trip", "NULL, 1", "VORLA_VEN.VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA = 1",
     "ID_VIAGEM_TRANSPORTADORA = 1 AND SEQUENCIAL_ROMANEIO IS NULL"},
};

TEST_F(FreightStoredCode, ClosingDatesTodayAndReopeningClearsEachWithItsHistory) {
    for (const auto& t : kTargets) {
        SCOPED_TRACE(t.name);
        // Starts at FROM, so it serves both as the tail of a SELECT and as the argument of Count.
        const std::string history = std::string("FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE WHERE ") + t.historyWhere;
        server.Exec(std::string("BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(") + t.keys + ", NULL); COMMIT; END;");
        EXPECT_EQ(
            server.Scalar(std::string("SELECT DATA_FECHAMENTO_FRETE FROM ") + t.table + " WHERE " + t.where).Number(),
            kToday);
        // At this point the key has a single history row, so no filter on TIPO is needed; after
        // the reopening there are two.
        EXPECT_EQ(Text("SELECT TIPO || '/' || USUARIO " + history), "F/DEMO");

        // A second closing is refused with the server's message, and the count of 2 further down
        // shows that it adds no history row either.
        EXPECT_EQ(Failure(std::string("BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(") + t.keys + ", NULL); END;"),
                  "O frete já está fechado.");

        server.Exec(std::string("BEGIN VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(") + t.keys +
                    ", 'Valor do pedágio corrigido'); COMMIT; END;");
        EXPECT_EQ(Text(std::string("SELECT DATA_FECHAMENTO_FRETE FROM ") + t.table + " WHERE " + t.where), "<null>");
        // Reopening adds a row of type C with the reason and leaves the F row in place, so the
        // history keeps both steps.
        EXPECT_EQ(Text("SELECT JUSTIFICATIVA_CANCELAMENTO " + history + " AND TIPO = 'C'"),
                  "Valor do pedágio corrigido");
        EXPECT_EQ(server.Count(history), 2);

        EXPECT_EQ(
            Failure(std::string("BEGIN VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(") + t.keys + ", 'x'); END;"),
            "O frete não está fechado.");
        // The refused reopening leaves the history at its two rows.
        EXPECT_EQ(server.Count(history), 2);
    }
}

// The entry still pending counts like the approved one: 1450 + 92.60 = 1542.60, which reads as
// 1542.6 because the number is turned into text without its trailing zero.
TEST_F(FreightStoredCode, ClosingATripFixesItsFreightFromTheCreditEntries) {
    server.Exec("BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(NULL, 1, NULL); COMMIT; END;");
    // 1450 pending and 92.60 approved, both credits.
    EXPECT_EQ(Text("SELECT VALOR_FRETE FROM VORLA_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = 1"),
              "1542.6");
}

TEST_F(FreightStoredCode, RoutinesRefuseWithoutExactlyOneKnownKeyAndChangeNothing) {
    // The first four blocks give no key or both keys, the fifth gives a load list that does not
    // exist. The last names load list 514, which exists and is closed, but gives no reason for the
    // reopening, and that alone is enough to refuse it.
    const char* const blocks[] = {
        "BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(NULL, NULL, NULL); END;",
        "BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(513, 1, NULL); END;",
        "BEGIN VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(NULL, NULL, 'x'); END;",
        "BEGIN VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO(NULL, NULL); END;",
        "BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(99999, NULL, NULL); END;",
        "BEGIN VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(514, NULL, NULL); END;",
    };
    for (const char* block : blocks) EXPECT_FALSE(Failure(block).empty()) << block;
    // These totals are what the demo data holds before any block runs, so they have to follow when
    // closings are added to or removed from that data.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE"), 6);
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ROMANEIO WHERE DATA_FECHAMENTO_FRETE IS NOT NULL"), 3);
}

TEST_F(FreightStoredCode, ApprovalApprovesPendingAndSeenEntriesAndCancellingGivesTheirStateBack) {
    // Romaneio 521: an automatic entry seen by someone, a rejected one, an
    // imported toll approved from the start; add a pending one and one
    // approved from the start.
    server.Exec(
        "INSERT INTO VORLA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, ID_ITEM_LANCAMENTO_DESPESA, TIPO, "
        "DATA, USUARIO) SELECT 900, SEQUENCIAL_ITEM_LANCAMENTO, 'V', SYSDATE, 'BRUNO' "
        "FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521 AND SITUACAO_APROVACAO = 'V'");
    // The state is left out of both inserts, so the server chooses it. Numbers 8001 and 8002 sort
    // after the entries already there, which makes these two the fourth and fifth letters of the
    // string below.
    server.Exec(
        "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
        "SEQUENCIAL_TIPO_DESPESA, VALOR_DESPESA) SELECT 8001, SEQUENCIAL_CONTROLE, 26, 50 "
        "FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521");
    server.Exec(
        "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
        "SEQUENCIAL_TIPO_DESPESA, VALOR_DESPESA) SELECT 8002, SEQUENCIAL_CONTROLE, 25, 30 "
        "FROM VORLA_FRO.LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521");
    // Joins the states into one letter per entry, in order of entry number, so a single comparison
    // covers all entries and shows which one moved.
    auto states = [&] {
        auto cmd = server.Session().Prepare(
            "SELECT SITUACAO_APROVACAO FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = 521 "
            "ORDER BY SEQUENCIAL_ITEM_LANCAMENTO");
        cmd->Execute();
        std::string all;
        db::SqlValue v;
        while (cmd->Fetch()) {
            cmd->ReadColumn(0, v);
            all += v.s;
        }
        return all;
    };
    // The server gives a new entry its state from the type: 26 needs approval, 25 does not.
    ASSERT_EQ(states(), "VRAPA");

    server.Exec("BEGIN VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO(521, NULL); COMMIT; END;");
    // The first and fourth letters, V and P, turn to A. The rejected entry stays R, and the two
    // that were A from the start are left alone.
    EXPECT_EQ(states(), "ARAAA");
    // Two approval records for three new or old approvals other than these would be wrong: just
    // the entries that changed state get one, not those approved from the start.
    EXPECT_EQ(server.Count("FROM VORLA_FIN.TITULO_PAGAR_APROVACAO WHERE TIPO = 'A'"), 2);

    // Cancelling takes back the approvals that have a record. The third and fifth entries have
    // none and so remain A, which is how an approval from the start survives it.
    server.Exec("BEGIN VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO(521, NULL); COMMIT; END;");
    EXPECT_EQ(states(), "VRAPA");
    EXPECT_EQ(server.Count("FROM VORLA_FIN.TITULO_PAGAR_APROVACAO WHERE TIPO = 'A'"), 0);
    // The record of the entry having been seen is not removed together with the approvals.
    EXPECT_EQ(server.Count("FROM VORLA_FIN.TITULO_PAGAR_APROVACAO WHERE TIPO = 'V'"), 1);
}

// For 513 the distance part is (230 - 200) * 0.50 = 15, which on top of 2100 gives 2115. For 510
// it is 495 * 2.30 = 1138.50, which with the tariff of 1200 gives 2338.50.
TEST_F(FreightStoredCode, CalculationWritesTheAutomaticFreightEntryAndTheFreightValue) {
    struct Case {
        int romaneio;
        int expenseCode;
        // Compared as text, so it is written the way the server's number reads, without trailing
        // zeros.
        const char* value;
    };
    // 513: closed value 2100 with bonuses, 230 km driven from a band that starts
    // at 200 km (0.50 per km), gross weight under the maximum: 2115.
    // 510: transshipment master, distance bands of the fleet type "Carreta",
    // 495 km planned: tariff 1200 + 2.30 per km = 2338.50.
    const Case cases[] = {{513, 5, "2115"}, {510, 27, "2338.5"}};
    for (const auto& c : cases) {
        const std::string rom = std::to_string(c.romaneio);
        const std::string entries = "FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA WHERE SEQUENCIAL_ROMANEIO = " + rom;
        // Counted before the first calculation, so that both rounds are held against the manual
        // entries as they were.
        const long long manualBefore = server.Count(entries + " AND ORIGEM = 'M'");
        // The second round shows that calculating again replaces the automatic entry: the count
        // stays at 1 and the value does not double.
        for (int round = 0; round < 2; ++round) {
            server.Exec("BEGIN VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(" + rom + "); END;");
            EXPECT_EQ(Text("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + rom), c.value);
            EXPECT_EQ(server.Count(entries + " AND ORIGEM = 'A' AND CODIGO_DESPESA = " + std::to_string(c.expenseCode)),
                      1);
            const std::string automatic =
                entries + " AND ORIGEM = 'A' AND CODIGO_DESPESA = " + std::to_string(c.expenseCode);
            EXPECT_EQ(Text("SELECT VALOR_DESPESA " + automatic), c.value);
            // The whole freight is one unit, so unit value and total are equal.
            EXPECT_EQ(Text("SELECT VALOR_UNITARIO " + automatic), c.value);
            EXPECT_EQ(Text("SELECT QUANTIDADE " + automatic), "1");
            EXPECT_EQ(Text("SELECT SITUACAO_APROVACAO " + automatic), "P");
            // The entry is owed to the carrier of the load list, read here from the load list
            // itself instead of a fixed number.
            EXPECT_EQ(
                Text("SELECT CODIGO_FORNECEDOR " + automatic),
                Text("SELECT SEQUENCIAL_TRANSPORTADORA FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + rom));
            EXPECT_EQ(server.Count(entries + " AND ORIGEM = 'M'"), manualBefore);
        }
    }
}

TEST_F(FreightStoredCode, CalculationRefusalsWriteNothing) {
    struct Case {
        // Null when the demo data already brings about the refusal. Setups are not undone between
        // cases, so the last one runs on a load list whose sector and vehicle the third has
        // changed, and the missing vehicle is reported there ahead of the missing price table.
        const char* setup;
        int romaneio;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 511, "O romaneio não tem lançamento de despesa."},
        {nullptr, 514, "O frete do romaneio já está fechado."},
        {"UPDATE VORLA_VEN.ROMANEIO SET ID_SETOR_ENTREGA = 1, CODIGO_VEICULO = 34 WHERE SEQUENCIAL_ROMANEIO = 513", 513,
         "Não foi encontrada tabela de preço de frete para o setor e o tipo de frota do romaneio."},
        {"UPDATE VORLA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL WHERE SEQUENCIAL_ROMANEIO = 513", 513,
         "Código do Veículo não Informado no Romaneio !"},
    };
    for (const auto& c : cases) {
        if (c.setup) server.Exec(c.setup);
        // Both values are taken after the setup, so a difference can come from the calculation
        // alone.
        const long long entries = server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA");
        const std::string value = Text("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                                       std::to_string(c.romaneio));
        // Looks for the message inside the error text, so the server may put something of its own
        // around it.
        EXPECT_NE(Failure("BEGIN VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(" + std::to_string(c.romaneio) + "); END;")
                      .find(c.message),
                  std::string::npos)
            << c.message;
        EXPECT_EQ(server.Count("FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA"), entries);
        EXPECT_EQ(Text("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                       std::to_string(c.romaneio)),
                  value);
    }
}

TEST_F(FreightStoredCode, EachRoutineFailsOnDemand) {
    // Each pair holds the routine to fail and a block that calls it. One name is in lower case
    // although its block uses capitals, so the match must ignore case.
    const char* const blocks[][2] = {
        {"VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE", "BEGIN VORLA_VEN.PKG_ROMANEIO.CALCULAR_FRETE(513); END;"},
        {"vorla_ven.pkg_romaneio.fechar_frete",
         "BEGIN VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(513, NULL, NULL); COMMIT; END;"},
        {"VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE",
         "BEGIN VORLA_VEN.PKG_ROMANEIO.DESFAZ_FECHAMENTO_FRETE(514, NULL, 'x'); COMMIT; END;"},
        {"VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO",
         "BEGIN VORLA_VEN.PKG_ROMANEIO.APROVAR_LANCAMENTO(513, NULL); COMMIT; END;"},
        {"VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO",
         "BEGIN VORLA_VEN.PKG_ROMANEIO.CANCELAR_LANCAMENTO(513, NULL); COMMIT; END;"},
    };
    for (const auto& b : blocks) {
        server.FailRoutine(b[0], "ORA-20999: falha provocada");
        EXPECT_NE(Failure(b[1]).find("ORA-20999: falha provocada"), std::string::npos) << b[0];
        // Without this the failure set for one routine would still be in force while the next one
        // is tried.
        server.ClearFailures();
    }
    // The closing block ends in COMMIT, yet 513 is still open: the error leaves the block before
    // anything of the closing is kept.
    EXPECT_EQ(
        Text(
            "SELECT NVL(TO_CHAR(DATA_FECHAMENTO_FRETE), 'aberto') FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"),
        "aberto");
    EXPECT_EQ(Text("SELECT VALOR_FRETE FROM VORLA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 513"), "2115");
}

TEST_F(FreightStoredCode, CompanyPermissionFollowsTheUsersCompanies) {
    auto permitted = [&](int company) {
        return Text("SELECT VORLA.PERMISSAO_EMPRESA(" + std::to_string(company) + ") FROM DUAL");
    };
    // The answers are joined as text, one digit for each of companies 1, 2 and 3, so "110" means
    // that 1 and 2 are permitted and 3 is not.
    EXPECT_EQ(permitted(1) + permitted(2) + permitted(3), "110");
    server.SetUser("BRUNO");
    EXPECT_EQ(permitted(1) + permitted(2) + permitted(3), "100");
    server.SetUser("NINGUEM");
    EXPECT_EQ(permitted(1) + permitted(2) + permitted(3), "000");
    // The current user is still NINGUEM, who had no company a moment ago; now company 3 is
    // permitted and nothing else.
    server.PermitCompanies({3});
    EXPECT_EQ(permitted(1) + permitted(2) + permitted(3), "001");
}

TEST_F(FreightStoredCode, VehicleDescriptionComesFromTheRegisteredVehicle) {
    EXPECT_EQ(Text("SELECT VORLA_FRO.DESCRICAO_EQUIPAMENTO(32) FROM DUAL"), "Truck Mercedes Atego 2426 Baú");
    // An unknown vehicle gives a null, not an empty description.
    EXPECT_EQ(Text("SELECT VORLA_FRO.DESCRICAO_EQUIPAMENTO(9999) FROM DUAL"), "<null>");
    // A description set in the server's state wins over that of the registered vehicle with the
    // same number.
    server.State().equipmentDescriptions[32] = "Outro";
    EXPECT_EQ(Text("SELECT VORLA_FRO.DESCRICAO_EQUIPAMENTO(32) FROM DUAL"), "Outro");
}

}  // namespace
