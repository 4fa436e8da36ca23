// The database routines of the shared utility unit on the embedded server.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "frame/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/ServerFixture.h"

using namespace frame;
using testsupport::ValueText;

namespace {

// The routines take no connection argument; they work on whatever session `database` is attached
// to at the time of the call. Tests use this to cut the connection with Close or to switch to
// another session. `database` is declared after `server`, so it is destroyed first and never
// outlives the handle it was given.
class RotinasTest : public ::testing::Test {
protected:
    void SetUp() override { database.Attach(server.Handle()); }

    // Runs f and returns the text of its exception. The fixed text for the normal case lets one
    // comparison catch both a wrong message and a missing exception.
    std::string Message(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<no exception>";
    }

    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
};

}  // namespace

TEST_F(RotinasTest, RetornaNomeEmpresa) {
    EXPECT_EQ(RetornaNomeEmpresa(1), "FRIGORÍFICO VORLA S.A.");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(RetornaNomeEmpresa(999), "");
    database.Close();  // codes up to 0 never reach the server
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-1), "<Todas>");
    // The same closed connection makes a positive code fail, which proves that the two calls
    // before it did not query.
    EXPECT_THROW(RetornaNomeEmpresa(1), rtl::EDatabaseError);
}

TEST_F(RotinasTest, UsuarioConectadoAndEmpresaAtualReadTheSession) {
    server.SetUser("JOAO");
    server.SetCompany(3);
    EXPECT_EQ(UsuarioConectado(), "JOAO");
    const rtl::Variant empresa = EmpresaAtual();
    // The type is checked as well, because AsInteger alone could hide a value that came back as
    // text or as a floating-point number.
    EXPECT_EQ(empresa.Type(), rtl::VarType::Integer);
    EXPECT_EQ(empresa.AsInteger(), 3);
}

// The optional filter narrows the key lookup: company 1 is found with UF = 'MT' but not with UF =
// 'SP'. A key given as the text "2" still matches the numeric column. A null or empty key finds no
// row and gives null.
TEST_F(RotinasTest, ConsultaCampoReturnsTheFirstValueOrNull) {
    struct Case {
        const char* campo;
        const char* filtro;
        rtl::Variant valor;
        const char* esperado;
    };
    const Case cases[] = {
        {"RAZAO_SOCIAL", "", rtl::Variant(3), "Vorla Alimentos Ltda."},
        {"RAZAO_SOCIAL", "", rtl::Variant("2"), "Frigorífico Vorla S.A. - Filial Norte"},
        {"RAZAO_SOCIAL", "UF = 'MT'", rtl::Variant(1), "Frigorífico Vorla S.A."},
        {"RAZAO_SOCIAL", "UF = 'SP'", rtl::Variant(1), "<null>"},
        {"RAZAO_SOCIAL", "", rtl::Variant(99), "<null>"},
        {"RAZAO_SOCIAL", "", rtl::Variant(), "<null>"},
        {"RAZAO_SOCIAL", "", rtl::Variant(""), "<null>"},
    };
    for (const auto& c : cases) {
        const rtl::Variant v = ConsultaCampo("VORLA_FIS.EMPRESA", c.campo, "CODIGO_EMPRESA", c.filtro, c.valor);
        // Null is turned into a marker, so that it can't pass for an empty string.
        EXPECT_EQ(v.IsNull() ? "<null>" : v.AsString(), c.esperado) << c.filtro << " " << c.valor.AsString();
    }
    // The column's own type comes back.
    EXPECT_EQ(ConsultaCampo("VORLA_FIS.EMPRESA", "CODIGO_EMPRESA", "UF", "", rtl::Variant("MT")).Type(),
              rtl::VarType::Integer);
}

TEST_F(RotinasTest, NamesThatAreNotPlainIdentifiersNeverReachTheServer) {
    // Two of the names below carry a DELETE on this table, so an unchanged row count shows that
    // none of it ran.
    const auto before = server.Count("FROM VORLA_FIS.EMPRESA");
    EXPECT_NE(Message([] {
                  ConsultaCampo("VORLA_FIS.EMPRESA; DELETE VORLA_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", "", 1);
              }).find("inválido"),
              std::string::npos);
    EXPECT_THROW(ConsultaCampo("VORLA_FIS.EMPRESA", "UF FROM DUAL --", "CODIGO_EMPRESA", "", 1), rtl::Exception);
    EXPECT_THROW(ConsultaCampo("VORLA_FIS.EMPRESA", "UF", "1=1 OR CODIGO_EMPRESA", "", 1), rtl::Exception);
    // LeConfiguracao takes only a column name, and that name is held to the same rule.
    EXPECT_THROW(LeConfiguracao("1 FROM VORLA_FIS.EMPRESA; DELETE VORLA_FIS.EMPRESA"), rtl::Exception);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.EMPRESA"), before);
}

TEST_F(RotinasTest, LeConfiguracaoReadsTheSingleRowOrNull) {
    EXPECT_EQ(LeConfiguracao("calculo_faturamento").AsString(), "METODO_A");
    // With the row gone the answer is null, but an unknown column still raises an error, even on
    // the empty table.
    server.Exec("DELETE VORLA.CONFIG_VORLA");
    EXPECT_TRUE(LeConfiguracao("calculo_faturamento").IsNull());
    EXPECT_THROW(LeConfiguracao("COLUNA_QUE_NAO_HA"), rtl::EDatabaseError);
}

TEST_F(RotinasTest, ProximoSequencialGivesTheNextValueOrSaysTheSequenceIsMissing) {
    // Only the step between two values is checked, so the test does not depend on where the
    // sequence starts. The second call also shows that blanks around the name are ignored.
    const double first = ProximoSequencial("VORLA.SQ_NOTIFICACAO");
    EXPECT_EQ(ProximoSequencial("  VORLA.SQ_NOTIFICACAO "), first + 1);
    struct Case {
        const char* nome;
        const char* mensagem;
    };
    // Each failure gives the same message with the trimmed name in it. An empty name therefore
    // leaves two blanks in a row, and a text that is no identifier is reported as a missing
    // sequence.
    const Case cases[] = {
        {"VORLA.SQ_NAO_EXISTE", "Sequence VORLA.SQ_NAO_EXISTE não existe!"},
        {" VORLA.SQ_NAO_EXISTE  ", "Sequence VORLA.SQ_NAO_EXISTE não existe!"},
        {"", "Sequence  não existe!"},
        {"DUAL; DELETE VORLA.CLAUSULA_IN", "Sequence DUAL; DELETE VORLA.CLAUSULA_IN não existe!"},
    };
    for (const auto& c : cases) EXPECT_EQ(Message([&] { ProximoSequencial(c.nome); }), c.mensagem);
    // A lost connection reads the same way.
    database.Close();
    EXPECT_EQ(Message([] { ProximoSequencial("VORLA.SQ_NOTIFICACAO"); }), "Sequence VORLA.SQ_NOTIFICACAO não existe!");
}

TEST_F(RotinasTest, DataHoraServidorFollowsTheServerClock) {
    // Date-times count in days, so 0.5 puts the server twelve hours ahead. The tolerance of
    // 1/24/60 day is one minute and covers the time between the two clock readings.
    server.SetServerClockOffset(0.5);
    const double diff = DataHoraServidor() - rtl::Now();
    EXPECT_NEAR(diff, 0.5, 1.0 / 24 / 60);
}

// Exactly one of the three columns is filled and the other two stay null. Integers, floating-point
// numbers and currency share NUMERO. The date is stored as a day count from 30 December 1899: 1
// January 2024 is 45292, and 74 days later 15 March is 45366.
TEST_F(RotinasTest, InsereClausulaInChoosesTheColumnByTheValueType) {
    struct Case {
        rtl::Variant valor;
        const char* numero;
        const char* data;
        const char* caracter;
    };
    const Case cases[] = {
        {rtl::Variant(42), "42", "<null>", "<null>"},
        {rtl::Variant(1.5), "1.5", "<null>", "<null>"},
        {rtl::Variant(rtl::Currency::FromDouble(12.34)), "12.34", "<null>", "<null>"},
        {rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 15)), "<null>", "45366", "<null>"},
        {rtl::Variant("ROMANEIO 7"), "<null>", "<null>", "ROMANEIO 7"},
    };
    for (const auto& c : cases) {
        // Each case reuses key 5, so the list is emptied first; otherwise the count of one would
        // fail from the second case on.
        LimpaClausulaIn(5);
        InsereClausulaIn(5, c.valor);
        ASSERT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5"), 1);
        EXPECT_EQ(ValueText(server.Scalar("SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5")), c.numero);
        EXPECT_EQ(ValueText(server.Scalar("SELECT DATA FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5")), c.data);
        EXPECT_EQ(ValueText(server.Scalar("SELECT CARACTER FROM VORLA.CLAUSULA_IN WHERE CHAVE = 5")), c.caracter);
    }
}

// Two users printing or sending at the same moment each fill key 0 with
// their own orders: neither reads, replaces nor deletes the other's list,
// committed or not.
TEST_F(RotinasTest, ValueListsBelongToTheSessionThatWroteThem) {
    // A second, separate session on the same database file, standing for the other user.
    auto other = db::SqliteSession::Open(server.Path());
    // Reads the list the way a report would, through a subquery on key 0. Only numbers that exist
    // as orders come back, and the ordering makes the joined text predictable.
    const std::string pedidos =
        "SELECT SEQUENCIAL_PEDIDO FROM VORLA_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 0) ORDER BY 1";
    // Runs the query on the given session and joins the order numbers with commas, so an empty
    // list gives an empty text.
    auto lista = [&](db::Session& session) {
        std::string text;
        auto cmd = session.Prepare(pedidos);
        cmd->Execute();
        while (cmd->Fetch()) text += (text.empty() ? "" : ",") + ValueText(cmd->Column(0).Value());
        return text;
    };
    // Points the routines at the second session for the length of f, then back at the first. Calls
    // outside this helper therefore act for the first user.
    auto naOutraSessao = [&](const std::function<void()>& f) {
        database.Attach(other->Handle());
        f();
        database.Attach(server.Handle());
    };

    LimpaClausulaIn(0);
    InsereClausulaIn(0, rtl::Variant(3));
    naOutraSessao([] {
        LimpaClausulaIn(0);
        InsereClausulaIn(0, rtl::Variant(4));
        InsereClausulaIn(0, rtl::Variant(6));
    });
    EXPECT_EQ(lista(server.Session()), "3");
    EXPECT_EQ(lista(*other), "4,6");

    // Both lists use key 0, so a clear by key alone in shared storage would also remove 4 and 6.
    LimpaClausulaIn(0);
    EXPECT_EQ(lista(server.Session()), "");
    EXPECT_EQ(lista(*other), "4,6");

    // Inside a transaction of the other session as well.
    naOutraSessao([&] {
        database.StartTransaction();
        InsereClausulaIn(0, rtl::Variant(7));
        // The writing session sees its own uncommitted 7 at once, while the first session sees
        // nothing.
        EXPECT_EQ(lista(*other), "4,6,7");
        EXPECT_EQ(lista(server.Session()), "");
        database.Commit();
    });
    // The commit changes nothing for the first session: the lists are separate by session and not
    // merely hidden until committed.
    EXPECT_EQ(lista(server.Session()), "");
    EXPECT_EQ(lista(*other), "4,6,7");
}

TEST_F(RotinasTest, InsereClausulaInRefusesOtherTypesAndWritesNothing) {
    LimpaClausulaIn(6);
    // A boolean, a null and raw bytes have no column to go to. The count below shows that the
    // refusal leaves no half-filled row behind.
    for (const rtl::Variant& v : {rtl::Variant(true), rtl::Variant(), rtl::Variant(rtl::Bytes{1, 2})})
        EXPECT_EQ(Message([&] { InsereClausulaIn(6, v); }), "Tipo de dado inválido!");
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 6"), 0);
}

TEST_F(RotinasTest, LimpaClausulaInClearsOnlyItsKey) {
    // Inserts add to a key's list and do not replace it, so key 80 holds two rows before the
    // clear.
    InsereClausulaIn(80, rtl::Variant(1));
    InsereClausulaIn(80, rtl::Variant(2));
    InsereClausulaIn(90, rtl::Variant(3));
    LimpaClausulaIn(80);
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 80"), 0);
    EXPECT_EQ(server.Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 90"), 1);
    // The list joins server-side statements through its key.
    EXPECT_EQ(server.Count("FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
                           "(SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 90)"),
              1);
}

// The rows are inserted out of order, and N_VALUE decides the order of the lines. The *BDE* marks
// are removed at both ends, so '*BDE*A*BDE*' with value 'um' becomes "A=um". A null value leaves
// nothing after the equals sign. Each line ends in CR LF, the last one too.
TEST_F(RotinasTest, LeParametrosSessaoReturnsLinesAndDeletesTheRows) {
    server.Exec("INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*B', '2', 2)");
    server.Exec("INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*A*BDE*', 'um', 1)");
    server.Exec("INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*VAZIO', NULL, 3)");
    server.Exec("INSERT INTO VORLA.VORLA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('LANGUAGE', '2', 0)");
    EXPECT_EQ(LeParametrosSessao(), "A=um\r\nB=2\r\nVAZIO=\r\n");
    // The row left is LANGUAGE, which lacks the *BDE* mark and is neither returned nor deleted.
    EXPECT_EQ(server.Count("FROM VORLA.VORLA_SESSION"), 1);
    EXPECT_EQ(LeParametrosSessao(), "");
}

// Being in edit or insert state is not enough; some field must hold a value that differs from the
// stored one. A null pointer, a closed query and an empty result all count as unchanged.
TEST_F(RotinasTest, RegistroAlteradoLooksForARealChange) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q("Data_Base");
    q.CachedUpdates = true;
    q.SQL.Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, UF FROM VORLA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing

    q.Edit();
    q.FieldByName("UF").AsString = q.FieldByName("UF").AsString();  // same value
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("UF").AsString = "SP";
    EXPECT_TRUE(RegistroAlterado(&q));
    // Drops the edit, so that the insert below is judged on its own.
    q.Cancel();

    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));  // nothing filled in yet
    q.FieldByName("UF").AsString = "PR";
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    db::Query empty("Data_Base");
    empty.SQL.Add("SELECT CODIGO_EMPRESA FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA < 0");
    empty.Open();
    EXPECT_FALSE(RegistroAlterado(&empty));  // no current record
    empty.CachedUpdates = true;
    // The insert gives the empty result a current record, and the same rule holds for it:
    // unchanged until a field is filled.
    empty.Insert();
    EXPECT_FALSE(RegistroAlterado(&empty));
    empty.FieldByName("CODIGO_EMPRESA").AsInteger = 9;
    EXPECT_TRUE(RegistroAlterado(&empty));
}

// The attachment starts as null. Edit alone does not count as a change, but assigning content to
// the blob does.
TEST_F(RotinasTest, RegistroAlteradoCountsAModifiedBlob) {
    server.Exec(
        "INSERT INTO VORLA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, NOME_ARQUIVO, ANEXO) "
        "VALUES (1, 1, 'a.pdf', NULL)");
    db::Query q("Data_Base");
    q.CachedUpdates = true;
    q.SQL.Add("SELECT ID_NOTIFICACAO_ANEXO, ANEXO FROM VORLA.NOTIFICACAO_ANEXO");
    q.Open();
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("ANEXO").AsString = "%PDF";
    EXPECT_TRUE(RegistroAlterado(&q));
}
