// The server's dialect on the embedded engine: each construct the module's
// statements use, run on a fresh server database, gives the server's result.
#include <gtest/gtest.h>

#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/ServerFixture.h"

using testsupport::ServerDatabase;
using testsupport::ValueText;

namespace {

// Statements in the server's dialect go through a session on a test database, and what comes back
// is compared as text, numbers, row counts or errors. The table of statements is for constructs
// that show in one value; its rows share one database, so sequence numbers and the current company
// carry over from row to row. The separate tests take what one value cannot show: column names,
// changed rows, what a block does to the open transaction, error texts, the reuse of translations
// and the binding of parameters. Several of them also look into the server's recorded state, which
// is kept apart from its tables.
struct DialectCase {
    const char* sql;
    const char* expected;  // first column of the first row; "<null>" for null or no row
};

// Run in order on one database: the sequence rows count on the rows before them.
const DialectCase kCases[] = {
    // DECODE: null matches null; no match and no default is null
    {"SELECT DECODE(NULL, NULL, 'igual', 'diferente') FROM DUAL", "igual"},
    {"SELECT DECODE(1, NULL, 'igual', 'diferente') FROM DUAL", "diferente"},
    {"SELECT DECODE(2, 1, 'um', 2, 'dois') FROM DUAL", "dois"},
    {"SELECT DECODE(3, 1, 'um', 2, 'dois') FROM DUAL", "<null>"},
    {"SELECT DECODE('F', 'F', 1, 0) FROM DUAL", "1"},
    // || with NVL around operands that can be null
    {"SELECT 'A' || NVL(NULL, '-') || 'B' FROM DUAL", "A-B"},
    {"SELECT NVL(NULL, 0) + 5 FROM DUAL", "5"},
    {"SELECT 5 / 2 FROM DUAL", "2.5"},
    {"SELECT 10 - 6 / 4 * 2 FROM DUAL", "7"},
    // '' is null
    {"SELECT 1 FROM DUAL WHERE '' IS NULL", "1"},
    {"SELECT NVL('', 'vazio') FROM DUAL", "vazio"},
    // SUBSTR counts from 1; position 0 is the first character
    {"SELECT SUBSTR('ABCDEF', 0, 2) FROM DUAL", "AB"},
    {"SELECT SUBSTR('ABCDEF', 1, 2) FROM DUAL", "AB"},
    {"SELECT SUBSTR('ABCDEF', -2) FROM DUAL", "EF"},
    {"SELECT SUBSTR('ABC', 5) FROM DUAL", "<null>"},
    {"SELECT SUBSTR('ação', 2, 2) FROM DUAL", "çã"},
    // a stray byte (text saved in another code page) is one character, not the start of one
    {"SELECT SUBSTR('Jos\xE9 A', 5) FROM DUAL", " A"},
    // TO_CHAR with the formats in use
    {"SELECT TO_CHAR(1, '09') FROM DUAL", " 01"},
    {"SELECT TO_CHAR(12, '09') FROM DUAL", " 12"},
    {"SELECT TO_CHAR(-3, '09') FROM DUAL", "-03"},
    {"SELECT TO_CHAR(123, '09') FROM DUAL", "###"},
    {"SELECT TO_CHAR(1234.5, 'FM999G990D00') FROM DUAL", "1.234,50"},
    {"SELECT TO_CHAR(46008.75, 'HH24:MI') FROM DUAL", "18:00"},
    {"SELECT TO_CHAR(46008.75, 'DD/MM/YYYY') FROM DUAL", "17/12/2025"},
    {"SELECT TO_CHAR(1) || ' - ' || 'X' FROM DUAL", "1 - X"},
    {"SELECT TO_NUMBER('12,5') * 2 FROM DUAL", "25"},
    {"SELECT LPAD('7', 3, '0') || RPAD('ab', 4, '.') FROM DUAL", "007ab.."},
    {"SELECT NVL(TRIM('   '), 'nada') FROM DUAL", "nada"},
    {"SELECT TO_CHAR(TRUNC(46008.75, 'MM'), 'DD/MM/YYYY') FROM DUAL", "01/12/2025"},
    // TRUNC of numbers and dates (the server clock is fixed by the test)
    {"SELECT TRUNC(12.78) FROM DUAL", "12"},
    {"SELECT TRUNC(-12.78) FROM DUAL", "-12"},
    {"SELECT TRUNC(12.789, 2) FROM DUAL", "12.78"},
    {"SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY HH24:MI') FROM DUAL", "17/12/2026 00:00"},
    {"SELECT TO_CHAR(SYSDATE, 'HH24:MI') FROM DUAL", "15:30"},
    // Unicode UPPER/LOWER and case-sensitive LIKE
    {"SELECT UPPER('ação é') FROM DUAL", "AÇÃO É"},
    {"SELECT LOWER('ÇÃO') FROM DUAL", "ção"},
    {"SELECT 1 FROM DUAL WHERE 'abc' LIKE 'A%'", "<null>"},
    {"SELECT 1 FROM DUAL WHERE 'Abc' LIKE 'A%'", "1"},
    {"SELECT 1 FROM DUAL WHERE 'ação' LIKE 'a_ão'", "1"},
    {"SELECT COUNT(*) FROM (SELECT CODIGO_EMPRESA FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA <= 3"
     " MINUS SELECT 1 FROM DUAL)",
     "2"},
    // USER and the connected user's row
    {"select user \"USER\" from dual", "DEMO"},
    {"SELECT NOME FROM VORLA_RH.FUNCIONARIO WHERE USERNAME = USER", "Ana Souza"},
    // schema-qualified names: with alias, as column qualifier, in lower case
    {"SELECT E.RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 3", "Vorla Alimentos Ltda."},
    {"SELECT VORLA_FIS.EMPRESA.RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3", "Vorla Alimentos Ltda."},
    {"select razao_social from vorla_fis.empresa where codigo_empresa = 2", "Frigorífico Vorla S.A. - Filial Norte"},
    {"SELECT TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA "
     "WHERE VORLA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 1",
     " 01 - Frigorífico Vorla S.A."},
    // sequences
    {"SELECT VORLA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", "1"},
    {"SELECT VORLA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL", "2"},
    {"SELECT vorla.sq_notificacao.currval FROM DUAL", "2"},
    {"SELECT VORLA.SQ_NOTIFICACAO_ANEXO.NEXTVAL FROM DUAL", "1"},
    // dotted server functions, with and without parentheses
    {"select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual", "1"},
    {"SELECT NVL(vorla.pkg_vorla.get_NO_INSERT,0) NO_INSERT from DUAL", "0"},
    {"select vorla.pkg_erro.mensagem_erro('ORA-00001: unique constraint') mensagem from dual",
     "ORA-00001: unique constraint"},
    {"SELECT substr(vorla_fro.descricao_equipamento(7),1,30) FROM DUAL", "<null>"},
    // blocks: a call, then the server state it changed
    {"BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;", "<null>"},
    {"select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual", "2"},
};

// GoogleTest builds a new fixture object for each test, so each test gets its own server database:
// rows, sequence values and injected failures of one test do not reach the next.
class DialectTest : public ::testing::Test {
protected:
    // SYSDATE is compared with fixed texts, so the clock stands at 17/12/2026 15:30.
    // TRUNC(SYSDATE) then prints as "17/12/2026 00:00" and the 'HH24:MI' format gives "15:30".
    void SetUp() override {
        rtl::SetClock([] { return rtl::EncodeDateTime(2026, 12, 17, 15, 30, 0); });
    }
    // The clock is set through a free function and not through the fixture, so it would outlive
    // the test. TearDown also runs after a failed assertion, which makes it the place to put the
    // clock back.
    void TearDown() override { rtl::ResetClock(); }
    ServerDatabase server;
};

// A mismatch is recorded and the loop goes on, but a statement that throws ends the test and
// leaves the rows after it unchecked. New rows must not come between rows that build on each
// other: SQ_NOTIFICACAO gives 1, then 2, and CURRVAL then repeats the 2.
TEST_F(DialectTest, EachConstructGivesTheServersResult) {
    for (const auto& c : kCases) {
        auto cmd = server.Session().Prepare(c.sql);
        // The one parameter of the cases binds company 2 as a float, as the module does.
        for (size_t i = 0; i < cmd->ParamNames().size(); ++i) cmd->Bind(i, db::SqlValue::Real(2));
        cmd->Execute();
        // Declared anew for each case and left untouched when there is no row, which is how 'abc'
        // LIKE 'A%' comes out as "<null>" without a branch of its own.
        db::SqlValue v;
        // The order matters: Fetch is asked only of a statement that returns rows, so a statement
        // without a result goes straight to the comparison.
        if (cmd->ReturnsRows() && cmd->Fetch()) {
            cmd->ReadColumn(0, v);
            // Only the first row is read, so the statement is ended here by hand instead of being
            // fetched to its end before the next case runs on the same session.
            cmd->Finish();
        }
        EXPECT_EQ(ValueText(v), c.expected) << c.sql;
    }
}

// Names written without quotes come back in upper case, whether they are columns (codigo_empresa)
// or aliases (nome). The quoted alias "User" keeps its spelling. Code that looks fields up by name
// depends on this.
TEST_F(DialectTest, ResultColumnsCarryTheServersNames) {
    auto cmd =
        server.Session().Prepare("select codigo_empresa, razao_social nome, user \"User\" from vorla_fis.empresa");
    cmd->Execute();
    ASSERT_TRUE(cmd->Fetch());
    EXPECT_EQ(cmd->ColumnName(0), "CODIGO_EMPRESA");
    EXPECT_EQ(cmd->ColumnName(1), "NOME");
    EXPECT_EQ(cmd->ColumnName(2), "User");
}

// The three rows tell a correct DELETE from one that loses its condition. The first statement
// takes only NUMERO 10, through the alias, and leaves two rows; the second takes NUMERO 11, the
// last row with CHAVE 1, and leaves the row with CHAVE 2. Without the WHERE either count would be
// 0.
TEST_F(DialectTest, DeleteWithoutFromAndWithAlias) {
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 11)");
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 12)");
    server.Exec("DELETE VORLA.CLAUSULA_IN C WHERE C.NUMERO = 10");
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN"), 2);
    server.Exec("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = 1");
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN"), 1);
}

// The same view name is created twice, so the second statement must take the place of the first
// definition instead of failing on an existing name. The new definition drops the join and filters
// by USER, and reading it back gives the connected user's name.
TEST_F(DialectTest, ViewsJoinSchemasAndCanBeReplaced) {
    server.Exec(
        "CREATE OR REPLACE VIEW VORLA.V_USUARIO AS SELECT F.NOME, E.NOME ENTIDADE FROM VORLA_RH.FUNCIONARIO F "
        "JOIN VORLA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE");
    server.Exec(
        "CREATE OR REPLACE VIEW VORLA.V_USUARIO AS SELECT F.NOME FROM VORLA_RH.FUNCIONARIO F "
        "WHERE F.USERNAME = USER");
    EXPECT_EQ(ValueText(server.Scalar("SELECT NOME FROM VORLA.V_USUARIO")), "Ana Souza");
}

// The alias stands before the columns in SET, on both sides of the assignment and in WHERE.
// NVL(E.UF, 'MT') reads the value from before the update, so a row that already has a UF keeps it.
TEST_F(DialectTest, UpdateWithAliasAndQualifiedTargets) {
    server.Exec(
        "UPDATE VORLA_FIS.EMPRESA E SET E.FONE = '(65) 1111-2222', E.UF = NVL(E.UF, 'MT') "
        "WHERE E.CODIGO_EMPRESA = 2");
    EXPECT_EQ(ValueText(server.Scalar("SELECT FONE FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2")),
              "(65) 1111-2222");
}

// Text is converted on its way into the column: '1,5' with a decimal comma is stored as 1.5, and
// '17/12/2026' is read day first. Each insert fills one of the two columns and leaves the other
// null. SUM and MAX skip nulls, so each aggregate returns just the one converted value.
TEST_F(DialectTest, TextValuesReachNumberAndDateColumnsConverted) {
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 5 , '1,5' )");
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 5 , '17/12/2026' )");
    EXPECT_EQ(ValueText(server.Scalar("SELECT SUM(NUMERO) FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5")), "1.5");
    EXPECT_EQ(server.Scalar("SELECT MAX(DATA) FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5").Number(),
              rtl::EncodeDate(2026, 12, 17));
}

// A rollback reaches the tables but not the server's recorded state: the row with CHAVE 7 is gone,
// while company 3 and the count of one SET_NLS_PARAMETERS call remain. The transaction check comes
// before Rollback, since it must show that the block itself left the transaction open.
TEST_F(DialectTest, BlockWithoutCommitStaysInTheTransaction) {
    auto& s = server.Session();
    s.StartTransaction();
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 1)");
    server.Exec("BEGIN VORLA.SET_NLS_PARAMETERS; VORLA.PKG_VORLA.SET_EMPRESA(3); END;");
    EXPECT_TRUE(s.InTransaction());
    s.Rollback();
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 7"), 0);
    EXPECT_EQ(server.State().empresa, 3);
    EXPECT_EQ(server.State().CallCount("VORLA.SET_NLS_PARAMETERS"), 1);
}

// The COMMIT inside the block ends the transaction that was opened outside it, and takes along the
// insert made before the block. The test itself calls neither Commit nor Rollback, so the
// surviving row is the block's doing.
TEST_F(DialectTest, BlockWithCommitCommitsTheSessionsWork) {
    auto& s = server.Session();
    s.StartTransaction();
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 1)");
    server.Exec("BEGIN\n  VORLA_VEN.PKG_ROMANEIO.FECHAR_FRETE(513, NULL, SYSDATE);\n  COMMIT;\nEND;");
    EXPECT_FALSE(s.InTransaction());
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 7"), 1);
}

TEST_F(DialectTest, BlockWithStatementsRunsThemInOrderOrNotAtAll) {
    // The inconsistency is first only registered with the server; the table gets its row when the
    // block calls grava_inconsistencia. That one row is what the failing block below must leave in
    // place.
    server.AddInconsistency({1, rtl::EncodeDate(2026, 12, 1), 55, "NFS", "123", "CTB_ONLINE conta sem plano"});
    server.Exec("BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 1);

    // The second call fails: the delete before it is undone with it.
    server.FailRoutine("VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia", "ORA-20001: falhou");
    EXPECT_THROW(server.Exec("BEGIN  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                             "  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"),
                 rtl::EDatabaseError);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 1);

    // An injected failure stays until it is cleared, and the next block calls the same routine.
    // That block also turns the order round, with the call before the DELETE, so a statement is
    // run after a call as well as before one.
    server.ClearFailures();
    server.Exec(
        "BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
        "  DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    // The table and the server's list of inconsistencies are separate, so an empty table does not
    // prove an empty list and both are checked.
    EXPECT_TRUE(server.State().inconsistencies.empty());
}

TEST_F(DialectTest, SetRoleIsAcceptedAndKeepsThePasswordOut) {
    server.Exec("SET ROLE VORLA_USER IDENTIFIED BY SEGREDO");
    // Stops the test here if no role was recorded, since the next line indexes the first element.
    // The comparison there is with the whole entry, so a trailing IDENTIFIED BY part would fail
    // it.
    ASSERT_EQ(server.State().roles.size(), 1u);
    EXPECT_EQ(server.State().roles[0], "VORLA_USER");
}

// The messages are searched for fragments and not compared whole, so the wording around the
// engine's text and the statement may change. What must stay is the cause and the SQL that led to
// it.
TEST_F(DialectTest, ErrorsCarryTheEnginesMessageAndTheStatement) {
    try {
        server.Exec("SELECT NADA FROM VORLA.TABELA_QUE_NAO_EXISTE");
        // FAIL records the failure and returns from the test, so a statement that goes through is
        // not mistaken for the expected error.
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("no such table: VORLA.TABELA_QUE_NAO_EXISTE"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("SELECT NADA FROM VORLA.TABELA_QUE_NAO_EXISTE"), std::string::npos);
    }
    // A routine's own error text must come through with its accented letters intact, which is why
    // the searched fragment includes "período".
    server.FailRoutine("VORLA.PKG_VORLA.SET_EMPRESA", "ORA-20999: CTB_ONLINE sem período");
    try {
        server.Exec("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(2); END;");
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("CTB_ONLINE sem período"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(server.Exec("SELECT VORLA.SQ_NAO_EXISTE.NEXTVAL FROM DUAL"), rtl::EDatabaseError);
    // Constructs the embedded engine does not take say so.
    for (const char* sql :
         {"SELECT 1 FROM VORLA_FIS.EMPRESA E, VORLA_RH.FUNCIONARIO F WHERE E.CODIGO_EMPRESA = F.ID_ENTIDADE(+)",
          "SELECT 1 FROM DUAL WHERE ROWNUM = 1", "BEGIN FOR REG IN (SELECT 1 FROM DUAL) LOOP NULL; END LOOP; END;"})
        EXPECT_THROW(server.Exec(sql), rtl::EDatabaseError) << sql;
    // A second statement in one text is refused, not dropped.
    const long long empresas = server.Count("FROM VORLA_FIS.EMPRESA");
    EXPECT_THROW(server.Exec("DELETE VORLA.CLAUSULA_IN; DELETE VORLA_FIS.EMPRESA"), rtl::EDatabaseError);
    // The number of companies was taken before the refused text, so the check does not depend on
    // how many the fixture loads. A lower count here would mean the second DELETE had run.
    EXPECT_EQ(server.Count("FROM VORLA_FIS.EMPRESA"), empresas);
    // A quoted name that names nothing is an error, not a text.
    EXPECT_THROW(server.Exec("SELECT * FROM VORLA_FIS.EMPRESA ORDER BY \"NAO_EXISTE\""), rtl::EDatabaseError);
}

// Comparing pointers shows that the same translation object is handed out again, not merely an
// equal one. The third text differs by one extra space and gets its own entry: the lookup goes by
// the exact text, without evening out spaces.
TEST_F(DialectTest, TranslationsAreCachedPerStatementText) {
    auto& s = server.Session();
    auto a = s.Translate("SELECT 1 FROM DUAL");
    auto b = s.Translate("SELECT 1 FROM DUAL");
    auto c = s.Translate("SELECT 1  FROM DUAL");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
}

// Four placeholders make two parameters: the two spellings of TRANSPORTADORA are one name, and :1
// appears twice. Indexes follow the first appearance, so 0 is TRANSPORTADORA and 1 is the
// parameter named "1".
TEST_F(DialectTest, OneBindingServesEveryOccurrenceOfAName) {
    auto cmd = server.Session().Prepare(
        "SELECT DECODE(:TRANSPORTADORA, 0, 'todas', :transportadora) || :1 FROM DUAL WHERE :1 = 'x'");
    ASSERT_EQ(cmd->ParamNames().size(), 2u);
    // With 0 bound as a float, DECODE still matches the integer literal 0 and gives 'todas'. The
    // value "x" then serves twice, appended to the text and satisfying the WHERE, which makes
    // "todasx".
    cmd->Bind(0, db::SqlValue::Real(0));
    cmd->Bind(1, db::SqlValue::Text("x"));
    cmd->Execute();
    ASSERT_TRUE(cmd->Fetch());
    db::SqlValue v;
    cmd->ReadColumn(0, v);
    EXPECT_EQ(v.s, "todasx");
}

}  // namespace
