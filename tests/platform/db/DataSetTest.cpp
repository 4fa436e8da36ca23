// The data-access layer on a fresh server database: transactions, queries
// with parameters, fields, navigation, events and cached updates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/UpdateSql.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/FileSizeLimit.h"
#include "support/ServerFixture.h"

using testsupport::ServerDatabase;

namespace {

// Base fixture for the tests that need a server. The ServerDatabase owns the connection and the
// Database borrows its handle, so a test can look at the same data through the layer, through the
// host's handle, or through a separate session.
class DataLayerTest : public ::testing::Test {
protected:
    // A query built without a name runs on this database, so it must be attached before such a
    // query opens or executes.
    void SetUp() override { database.Attach(server.Handle()); }

    // What another session sees: only committed rows.
    long long CommittedCount(const std::string& fromWhere) {
        // A new session on the same file is opened for each count, so rows still pending on the
        // fixture's connection are left out. Counting through the server handle would include
        // them, because that is the connection the layer writes on.
        auto other = db::SqliteSession::Open(server.Path());
        return db::Scalar(*other, "SELECT COUNT(*) " + fromWhere).i;
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the database
    // attached to its handle.
    ServerDatabase server;
    db::Database database{"Data_Base"};
};

// Names match without regard to case: "data_base" finds "Data_Base". For an unknown name Find
// returns null while Get throws, so callers choose between testing a pointer and handling an
// exception.
TEST_F(DataLayerTest, DatabaseIsFoundByNameAndOnlyItsOwnConnectionRunsAfterConnect) {
    EXPECT_EQ(db::Database::Find("data_base"), &database);
    EXPECT_EQ(db::Database::Find("Outra"), nullptr);
    EXPECT_THROW(db::Database::Get("Outra"), rtl::EDatabaseError);

    int connects = 0;
    database.AfterConnect = [&](db::Database&) { ++connects; };
    // Attaching again while already attached is accepted, and the handler stays silent because the
    // connection belongs to the host. Session setup placed in AfterConnect therefore does not run
    // for a borrowed handle.
    database.Attach(server.Handle());
    EXPECT_EQ(connects, 0);

    db::Database own("Propria");
    own.Params.Text("SERVER NAME=" + server.Path() + "\r\nDEFAULT COMPANY=2\r\n");
    // The handler has to be set before Open, which calls it once. By then the connection already
    // works and is found by name, since the handler runs a statement through a query on "Propria".
    own.AfterConnect = [&](db::Database& d) {
        ++connects;
        db::Query q("Propria");
        q.SQL.Add("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
        // Params holds NAME=value lines, so the lookup of "DEFAULT COMPANY" gives the text "2" and
        // the parameter becomes 2.0.
        q.ParamByName("empresa").AsFloat = std::stod(d.Params.Values("DEFAULT COMPANY"));
        q.ExecSQL();
    };
    own.Open();
    EXPECT_EQ(connects, 1);
    // The company was set on the connection that "Propria" opened, so it is read back through a
    // query on that same name.
    db::Query q("Propria");
    q.SQL.Text("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual");
    q.Open();
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 2);
}

// Detach closes the open query but keeps its text, so the query throws while nothing is attached
// and opens again with the same three companies after the next Attach, without being set up anew.
TEST_F(DataLayerTest, DetachingClosesTheDatasetsAndLeavesTheHostsConnectionOpen) {
    db::Query q;
    q.SQL.Text("SELECT * FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA <= 3");
    q.Open();
    database.Detach();
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(database.Connected());
    EXPECT_THROW(q.Open(), rtl::EDatabaseError);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA <= 3"), 3);  // the host's handle works
    database.Attach(server.Handle());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
}

// Three inserts go through one prepared query: the first alone, the second in a committed
// transaction, the third in one rolled back. The outside count goes 1, still 1 while the second is
// pending, then 2.
TEST_F(DataLayerTest, OutsideATransactionEveryStatementCommitsAtOnce) {
    db::Query q;
    q.SQL.Add(
        "INSERT INTO VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO (ESPECIE, CHAVE, DOCUMENTO) VALUES (:NOME, :ORDEM, :VALOR)");
    q.ParamByName("NOME").AsString = "teste";
    q.ParamByName("ORDEM").AsFloat = 1;
    q.ParamByName("VALOR").AsString = "10";
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(CommittedCount("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'teste'"), 1);

    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    // Transactions do not nest. The refused second start leaves the first one usable, as the
    // insert and Commit that follow show.
    EXPECT_THROW(database.StartTransaction(), rtl::EDatabaseError);
    // Parameter values stay between executions, so only VALOR is assigned again; NOME and ORDEM
    // are still "teste" and 1.
    q.ParamByName("VALOR").AsString = "11";
    q.ExecSQL();
    EXPECT_EQ(CommittedCount("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'teste'"), 1);
    database.Commit();
    EXPECT_EQ(CommittedCount("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'teste'"), 2);

    database.StartTransaction();
    q.ExecSQL();
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    // This count uses the writing connection itself, which would see a pending row. Getting 2 and
    // not 3 proves the third insert is gone, not merely invisible to others.
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ESPECIE = 'teste'"), 2);
}

// Each parameter is filled through a different accessor, and the row is then read back through
// fields to check both the value and its type.
TEST_F(DataLayerTest, ParametersBindEachKindAndEmptyTextIsNull) {
    db::Query ins;
    ins.SQL.Add("INSERT INTO VORLA.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, ENVIADO,");
    ins.SQL.Add("  CODIGO_EMPRESA, MENSAGEM)");
    ins.SQL.Add("VALUES (:1, :DATA, :USUARIO, :TIPO, :ENVIADO, :EMPRESA, :MENSAGEM)");
    // A numeric name counts like any other, so :1 is the parameter called "1" and the statement
    // has seven in all.
    ASSERT_EQ(ins.ParamCount(), 7);
    ins.ParamByName("1").AsFloat = 7;
    // Parameter lookup ignores case and accepts a leading colon: ":data" reaches :DATA, and
    // "usuario" below reaches :USUARIO.
    ins.ParamByName(":data").AsDateTime = rtl::EncodeDateTime(2026, 12, 17, 8, 45, 0);
    ins.ParamByName("usuario").AsString = "DEMO";
    // Assigning empty text and calling Clear have the same result in the table: both TIPO and
    // MENSAGEM read back as null.
    ins.ParamByName("TIPO").AsString = "";
    ins.ParamByName("ENVIADO").AsInteger = 0;
    ins.ParamByName("EMPRESA").Value = rtl::Variant(2);
    ins.ParamByName("MENSAGEM").Clear();
    ins.ExecSQL();
    EXPECT_THROW(ins.ParamByName("NAO_EXISTE"), rtl::EDatabaseError);

    db::Query q;
    q.SQL.Text("SELECT * FROM VORLA.NOTIFICACAO WHERE ID_NOTIFICACAO = :ID");
    q.ParamByName("ID").AsFloat = 7;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("id_notificacao").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("DATA_CRIACAO").DataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.FieldByName("DATA_CRIACAO").AsDateTime(), rtl::EncodeDateTime(2026, 12, 17, 8, 45, 0));
    EXPECT_EQ(q.FieldByName("Usuario_Criacao").AsString(), "DEMO");
    EXPECT_TRUE(q.FieldByName("TIPO").IsNull());
    EXPECT_TRUE(q.FieldByName("MENSAGEM").Value().IsNull());
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").Value(), rtl::Variant(2));
    EXPECT_EQ(q.Fields(0).FieldName(), "ID_NOTIFICACAO");
    EXPECT_THROW(q.FieldByName("NAO_EXISTE"), rtl::EDatabaseError);
}

// Screens can splice conditions into a query at a marker line. Each change of the lines closes the
// query, so a caller must open it again before reading fields.
TEST_F(DataLayerTest, ChangingTheTextClosesTheQueryAndParametersSurvive) {
    db::Query q;
    q.SQL.Add("SELECT RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    q.SQL.Add("/* Clausula ORDER BY */");
    q.ParamByName("EMPRESA").AsFloat = 3;
    q.Open();
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), "Vorla Alimentos Ltda.");

    // IndexOf ignores case and counts from zero, so the marker on the second line is found at 1.
    // Insert then places the condition at that index and pushes the marker to 2.
    int marker = q.SQL.IndexOf("/* clausula order by */");
    ASSERT_EQ(marker, 1);
    q.SQL.Insert(marker, "AND 1 = 1");
    EXPECT_FALSE(q.Active());
    // EMPRESA is not assigned again: the value 3 given before the text changed still applies to
    // the new statement.
    q.Open();
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), "Vorla Alimentos Ltda.");
    // Removing the inserted line leaves the two original ones, and this also closes the query.
    q.SQL.Delete(1);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.SQL.Count(), 2);
}

TEST_F(DataLayerTest, NavigationLocateAndBookmarks) {
    db::Query q;
    q.SQL.Text(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA <= 3 ORDER BY CODIGO_EMPRESA");
    int scrolls = 0;
    // Opening counts as one scroll, because it places the dataset on its first record.
    q.AfterScroll = [&](db::DataSet&) { ++scrolls; };
    q.Open();
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Bof());
    std::vector<long long> seen;
    for (q.First(); !q.Eof(); q.Next()) seen.push_back(q.FieldByName("CODIGO_EMPRESA").AsInteger());
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
    // Running into Eof leaves the last record current, so one Prior from there lands on company 2
    // and not on 3.
    q.Prior();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    db::Bookmark mark = q.GetBookmark();
    q.Last();
    EXPECT_EQ(q.RecNo(), 3);
    q.GotoBookmark(mark);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);

    // Both options are needed for this match: the text differs in case from "Vorla Alimentos
    // Ltda." and is only its beginning.
    EXPECT_TRUE(q.Locate("RAZAO_SOCIAL", rtl::Variant("vorla alimentos"), {true, true}));
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    // A search that finds nothing returns false and leaves the current record where it was, here
    // company 3.
    EXPECT_FALSE(q.Locate("CODIGO_EMPRESA", rtl::Variant(9)));
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    // Several fields are named with semicolons between them and take one value each, in the same
    // order. The number 1.0 matches the whole-number key 1.
    EXPECT_TRUE(q.Locate("CODIGO_EMPRESA;RAZAO_SOCIAL", {rtl::Variant(1.0), rtl::Variant("Frigorífico Vorla S.A.")}));
    EXPECT_EQ(q.RecNo(), 1);
    // MoveBy stops at the end and returns the distance really moved: from record 1 of 3, a request
    // for 5 gives 2.
    EXPECT_EQ(q.MoveBy(5), 2);
    EXPECT_EQ(q.RecNo(), 3);
    // Record numbers start at 1, while the rows given to ValueAt below start at 0. ValueAt(2) is
    // therefore the third company, and ValueAt(3) lies past the end and gives null instead of
    // throwing.
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    // Rows read in place leave the current record alone.
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").ValueAt(2), rtl::Variant("Vorla Alimentos Ltda."));
    EXPECT_TRUE(q.Fields(0).ValueAt(3).IsNull());
    EXPECT_EQ(q.RecNo(), 2);

    db::Query none;
    none.SQL.Text("SELECT * FROM VORLA_FIS.EMPRESA WHERE 1 = 2");
    none.Open();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.Eof());
    // An empty result still has its fields, and reading one gives null, so code may look at fields
    // without testing IsEmpty first.
    EXPECT_TRUE(none.Fields(0).IsNull());
}

// Conversions follow Brazilian number style in both directions: a comma marks decimals when text
// is produced and when it is parsed, so '12,5' reads as 12.5. Null reads as empty text or zero,
// and only IsNull tells it from a real one.
TEST_F(DataLayerTest, FieldsConvertAndFormat) {
    db::Query q;
    q.SQL.Text("SELECT 1234.5 VALOR, '12,5' TEXTO, TRUNC(SYSDATE) HOJE, NULL NADA FROM DUAL");
    q.Open();
    auto& valor = q.FieldByName("VALOR");
    EXPECT_EQ(valor.AsCurrency(), rtl::Currency::FromDouble(1234.5));
    // The half is rounded up. Truncation, or rounding to the even neighbour, would both give 1234.
    EXPECT_EQ(valor.AsInteger(), 1235);
    EXPECT_EQ(valor.AsString(), "1234,5");
    // The pattern is written with a comma for groups and a point for decimals; the output swaps
    // them, so 1234.5 shows as 1.234,50. AsString ignores the pattern.
    valor.DisplayFormat = "##,###,##0.00";
    EXPECT_EQ(valor.DisplayText(), "1.234,50");
    EXPECT_EQ(q.FieldByName("TEXTO").AsFloat(), 12.5);
    EXPECT_TRUE(q.FieldByName("NADA").IsNull());
    EXPECT_EQ(q.FieldByName("NADA").AsString(), "");
    EXPECT_EQ(q.FieldByName("NADA").AsFloat(), 0);
    // Display settings stay when the query reopens.
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "1.234,50");
}

TEST_F(DataLayerTest, BlobsRoundTripThroughParametersFieldsAndFiles) {
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut to "PDF". The space after \xff also matters: without it the b of "binario" would be read
    // as another hex digit.
    std::string bytes("PDF\0\x01\xff binario", 14);
    std::string source = server.Folder() + "/anexo.bin";
    { std::ofstream(source, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size())); }

    db::Query ins;
    ins.SQL.Text(
        "INSERT INTO VORLA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"
        " VALUES (VORLA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, 1, :ANEXO, 'anexo.bin')");
    // The file is read as raw bytes into the parameter. The stream that wrote it was a temporary,
    // closed at the end of its statement, so the content is complete on disk by now.
    ins.ParamByName("ANEXO").LoadFromFile(source);
    ins.ExecSQL();

    db::Query q;
    q.SQL.Text("SELECT ANEXO FROM VORLA.NOTIFICACAO_ANEXO");
    q.Open();
    auto& anexo = q.FieldByName("ANEXO");
    EXPECT_TRUE(anexo.IsBlob());
    EXPECT_EQ(anexo.AsString(), bytes);
    std::string target = server.Folder() + "/copia.bin";
    anexo.SaveToFile(target);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
}

// A stored document written out on a full disk: an error, and the earlier
// file of that name stays whole.
TEST_F(DataLayerTest, ABlobWrittenOnAFullDiskLeavesTheEarlierFile) {
    db::Query q;
    q.SQL.Text("SELECT :ANEXO ANEXO FROM DUAL");
    // Selecting the parameter back from DUAL gives a large field without storing a row. Its 65536
    // bytes are sixteen times the limit set below, so the write cannot succeed.
    q.ParamByName("ANEXO").AsString = std::string(65536, 'y');
    q.Open();
    const std::string target = server.Folder() + "/termo.pdf";
    { std::ofstream(target, std::ios::binary) << "termo anterior"; }
    {
        // The limit lives only in this block, so the check of the file afterwards runs without it.
        testsupport::FileSizeLimit fullDisk(4096);
        EXPECT_THROW(q.FieldByName("ANEXO").SaveToFile(target), rtl::EFCreateError);
    }
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "termo anterior");
}

// A cached-updates query on the entity table with its update statements.
class CachedUpdatesTest : public DataLayerTest {
protected:
    // The base SetUp comes first because opening the query needs the attached database. In the
    // statements, a plain parameter takes the field's current value and one starting with OLD_
    // takes the value before the edit, which lets a WHERE clause find a row whose key was changed.
    void SetUp() override {
        DataLayerTest::SetUp();
        upd.ModifySQL.Text(
            "UPDATE VORLA_VEN.ENTIDADE SET ID_ENTIDADE = :ID_ENTIDADE, NOME = :NOME "
            "WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        upd.InsertSQL.Text(
            "INSERT INTO VORLA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) "
            "VALUES (:ID_ENTIDADE, :CODIGO_ENTIDADE, :NOME)");
        upd.DeleteSQL.Text("DELETE VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        q.CachedUpdates = true;
        // The query keeps a pointer to upd, which is declared before q and so is destroyed after
        // it.
        q.UpdateObject = &upd;
        // The people of the demo, not the carriers.
        q.SQL.Text(
            "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE < 100 ORDER BY ID_ENTIDADE");
        q.Open();
    }
    // Reads through the server handle and not through the cached query, so it shows what the table
    // holds. A missing row gives "<null>", which the tests use to check that a key is gone.
    std::string Name(int id) {
        return testsupport::ValueText(
            server.Scalar("SELECT NOME FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE = " + std::to_string(id)));
    }
    db::UpdateSql upd;
    db::Query q;
};

// The edit moves key 1 to 10. The update must look for 1, the OLD_ value, and set 10; searching
// for the new key would match no row.
TEST_F(CachedUpdatesTest, AKeyEditIsWrittenWithTheOldKey) {
    q.Edit();
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    q.FieldByName("ID_ENTIDADE").AsFloat = 10;
    q.FieldByName("NOME").AsString = "Ana Souza Lima";
    EXPECT_EQ(q.FieldByName("ID_ENTIDADE").OldValue(), rtl::Variant(1));
    EXPECT_EQ(q.FieldByName("ID_ENTIDADE").NewValue(), rtl::Variant(10));
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.RecordUpdateStatus(), db::UpdateStatus::Modified);
    EXPECT_EQ(Name(1), "Ana Souza");  // nothing written before the apply

    // The usual order for applying: write inside a transaction, commit it, and only then call
    // CommitUpdates to drop the cache. Dropping it earlier would lose the changes if the commit
    // failed.
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Name(10), "Ana Souza Lima");
    EXPECT_EQ(Name(1), "<null>");
}

// The cache holds a valid update and an insert with a duplicate key. Rolling back undoes what was
// written to the table, while the cache keeps both changes and their status, ready for another
// try.
TEST_F(CachedUpdatesTest, AFailedApplyInsideATransactionKeepsTheCache) {
    q.Edit();
    q.FieldByName("NOME").AsString = "Ana Alterada";
    q.Post();
    q.Append();
    q.FieldByName("ID_ENTIDADE").AsFloat = 2;  // the key of Bruno: the insert fails
    q.FieldByName("NOME").AsString = "Duplicada";
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);

    database.StartTransaction();
    EXPECT_THROW(q.ApplyUpdates(), rtl::EDatabaseError);
    database.Rollback();
    EXPECT_EQ(Name(1), "Ana Souza");
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 3);
    ASSERT_TRUE(q.Locate("NOME", rtl::Variant("Duplicada")));
    EXPECT_EQ(q.RecordUpdateStatus(), db::UpdateStatus::Inserted);

    // Corrected, the same cache applies.
    q.Edit();
    // Only keys 1 and 2 are taken among the people, so 3 lets the insert pass. The record is still
    // marked Inserted, so editing it does not turn it into an update.
    q.FieldByName("ID_ENTIDADE").AsFloat = 3;
    q.Post();
    database.StartTransaction();
    q.ApplyUpdates();
    database.Commit();
    q.CommitUpdates();
    EXPECT_EQ(Name(1), "Ana Alterada");
    EXPECT_EQ(Name(3), "Duplicada");
}

// Without a transaction of the caller, ApplyUpdates is all or nothing. The valid change comes
// first and the failing one second, so an unchanged first row shows that no partial write remained
// and no transaction was left open.
TEST_F(CachedUpdatesTest, AFailedApplyOutsideATransactionWritesNothing) {
    q.Edit();
    q.FieldByName("NOME").AsString = "Ana Alterada";
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("ID_ENTIDADE").AsFloat = 1;  // collides with the first row's key
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), rtl::EDatabaseError);
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(Name(1), "Ana Souza");
    EXPECT_EQ(Name(2), "Bruno Lima");
}

TEST_F(CachedUpdatesTest, CancelUpdatesBringsADeletedRowBack) {
    // A cached delete hides the row at once and makes the next one current, although the table
    // still has it.
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bruno Lima");
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana Souza");

    q.Delete();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Name(1), "<null>");
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE < 100"), 1);
}

TEST_F(CachedUpdatesTest, EmptyStatementWritesNothingAndTheModifyStatementCanBeSwapped) {
    // With no text for a kind of change, ApplyUpdates passes over it without an error, and
    // CommitUpdates clears it as if it had been written.
    upd.ModifySQL.Clear();
    q.Edit();
    q.FieldByName("NOME").AsString = "Nunca Gravado";
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Name(1), "Ana Souza");

    // The statement can be replaced while the query is open, since the text in force at
    // ApplyUpdates is the one used. SQLite's built-in UPPER changes only ASCII letters, so the Ú
    // expected below needs a version that handles accents.
    upd.ModifySQL.Text("UPDATE VORLA_VEN.ENTIDADE SET NOME = UPPER(:NOME) WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
    q.Edit();
    q.FieldByName("NOME").AsString = "Ana Maiúscula";
    q.Post();
    q.ApplyUpdates();
    EXPECT_EQ(Name(1), "ANA MAIÚSCULA");
}

TEST_F(CachedUpdatesTest, AChangeTheApplyHandlerTurnsDownIsNotWrittenAndGoesWithTheCommit) {
    // Changes of the code alone are the screen's business, not the table's.
    q.OnApplyRecord = [](db::UpdateKind kind, const std::vector<db::SqlValue>& values,
                         const std::vector<db::SqlValue>& original) {
        // Values come in the order of the SELECT, so index 2 is NOME. Row 1 changed only its code,
        // the names are equal and the result is false, so it is skipped; row 2 has a new name and
        // is written. Inserts and deletes pass regardless.
        return kind != db::UpdateKind::Modify || values[2] != original[2];
    };
    q.Edit();
    q.FieldByName("CODIGO_ENTIDADE").AsFloat = 9001;  // only the code: left out
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName("NOME").AsString = "Bruno Gravado";
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Name(2), "Bruno Gravado");
    EXPECT_EQ(
        testsupport::ValueText(server.Scalar("SELECT CODIGO_ENTIDADE FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1")),
        "1001");
    q.First();
    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE").AsInteger(), 9001);  // the record keeps what was typed
}

TEST_F(CachedUpdatesTest, AnAbortInABeforeEventCancelsThePostOrTheDelete) {
    // An abort thrown here stops the post but not the edit: the record stays in Insert state with
    // what was typed, so filling in NOME and posting again succeeds.
    q.BeforePost = [](db::DataSet& ds) {
        if (ds.FieldByName("NOME").IsNull()) throw rtl::EAbort();
    };
    q.BeforeDelete = [](db::DataSet&) { throw rtl::EAbort(); };
    int inserted = 0;
    // Runs once the new record exists, which makes it the place for default values; the code set
    // here is still there after the post.
    q.AfterInsert = [&](db::DataSet& ds) {
        ++inserted;
        ds.FieldByName("CODIGO_ENTIDADE").AsInteger = 9999;
    };
    q.Insert();
    EXPECT_EQ(inserted, 1);
    q.FieldByName("ID_ENTIDADE").AsFloat = 5;
    EXPECT_THROW(q.Post(), rtl::EAbort);
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q.FieldByName("NOME").AsString = "Carla";
    q.Post();
    EXPECT_EQ(q.FieldByName("CODIGO_ENTIDADE").AsInteger(), 9999);
    EXPECT_THROW(q.Delete(), rtl::EAbort);
    EXPECT_EQ(q.RecordCount(), 3);
    // The successful Post ended the insert, and fields accept values only while a record is being
    // edited or inserted.
    EXPECT_THROW(q.FieldByName("NOME").AsString = "fora de edição", rtl::EDatabaseError);
}

TEST_F(CachedUpdatesTest, ARecordEditedAgainKeepsItsStatusAndItsValuesAsRead) {
    struct Case {
        bool inserted;  // the record is new in the cache; otherwise read from the server
        db::UpdateStatus status;
        const char* oldName;  // OldValue of NOME in the second edit: as read, or as first posted when new
        const char* committed;
    };
    const Case cases[] = {
        {false, db::UpdateStatus::Modified, "Ana Souza", "1=Ana Segunda;2=Bruno Lima;"},
        {true, db::UpdateStatus::Inserted, "Eva Primeira", "1=Ana Souza;2=Bruno Lima;5=Eva Segunda;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inserted ? "inserted" : "read");
        // Both cases share one database, so the rows they touch are put back first. Closing and
        // opening the query then reads them afresh.
        server.Exec("DELETE FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE = 5");
        server.Exec("UPDATE VORLA_VEN.ENTIDADE SET NOME = 'Ana Souza' WHERE ID_ENTIDADE = 1");
        q.Close();
        q.Open();
        const char* first = c.inserted ? "Eva Primeira" : "Ana Primeira";
        const char* second = c.inserted ? "Eva Segunda" : "Ana Segunda";
        if (c.inserted) {
            q.Append();
            q.FieldByName("ID_ENTIDADE").AsFloat = 5;
            q.FieldByName("CODIGO_ENTIDADE").AsFloat = 5;
        } else {
            q.Edit();
        }
        q.FieldByName("NOME").AsString = first;
        q.Post();
        q.Edit();
        q.FieldByName("NOME").AsString = second;
        EXPECT_EQ(q.FieldByName("NOME").OldValue(), rtl::Variant(c.oldName));
        q.Post();
        EXPECT_EQ(q.RecordUpdateStatus(), c.status);
        // After the second post the two kinds differ. A record that was read keeps "Ana Souza",
        // needed to find its row; a new one has no earlier row, so its old value moves on to "Eva
        // Segunda".
        EXPECT_EQ(q.FieldByName("NOME").OldValue(), rtl::Variant(c.inserted ? second : c.oldName));
        // Written as the first change would have been: an insert, or an update of the row as read.
        q.ApplyUpdates();
        q.CommitUpdates();
        std::string committed;
        db::Query rows;
        rows.SQL.Text("SELECT ID_ENTIDADE || '=' || NOME N FROM VORLA_VEN.ENTIDADE WHERE ID_ENTIDADE < 100 ORDER BY 1");
        rows.Open();
        for (; !rows.Eof(); rows.Next()) committed += rows.Fields(0).AsString() + ";";
        EXPECT_EQ(committed, c.committed);
    }
}

// Counts each kind of notification separately, so a test can tell which ones arrived and how
// often.
struct Recorder : db::DataSourceObserver {
    int data = 0, scrolls = 0, states = 0;
    void DataChanged(db::Field*) override { ++data; }
    void RecordScrolled() override { ++scrolls; }
    void StateChanged() override { ++states; }
};

TEST_F(CachedUpdatesTest, DataSourceTellsItsObserversUnlessControlsAreDisabled) {
    db::DataSource source(&q);
    Recorder rec;
    source.AddObserver(&rec);
    q.Next();
    EXPECT_EQ(rec.scrolls, 1);
    // While controls are disabled, the two moves and the edit reach no observer. EnableControls
    // then reports once for the whole stretch, so states becomes 1 although the state changed
    // twice, by Edit and by Cancel.
    q.DisableControls();
    q.First();
    q.Next();
    q.Edit();
    EXPECT_EQ(rec.scrolls, 1);
    EXPECT_EQ(rec.states, 0);
    q.Cancel();
    q.EnableControls();
    EXPECT_GE(rec.data, 1);
    EXPECT_EQ(rec.states, 1);
    source.Edit();
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_EQ(rec.states, 2);
    // The recorder is declared after the source and so is destroyed first; removing it here keeps
    // the source from holding a pointer to a dead object.
    source.RemoveObserver(&rec);
}

TEST_F(DataLayerTest, AnEmptyResultFilledLocallyKeepsWhatIsAssigned) {
    db::Query q;
    // The query returns no row, so nothing read from the server suggests a type or length for the
    // computed columns. Values assigned to them must still come back whole. Nothing is applied, so
    // the record exists only in the cache.
    q.SQL.Text("SELECT 0 SELECIONADO, ID_ENTIDADE, NOME RAZAO_SOCIAL, '' EMAIL FROM VORLA_VEN.ENTIDADE WHERE 1 = 2");
    q.CachedUpdates = true;
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    q.Append();
    q.FieldByName("SELECIONADO").AsInteger = 1;
    q.FieldByName("ID_ENTIDADE").AsFloat = 2;
    q.FieldByName("EMAIL").AsString = "bruno.lima@vorla.com.br";
    q.Post();
    EXPECT_EQ(q.FieldByName("SELECIONADO").Value(), rtl::Variant(1));
    EXPECT_EQ(q.FieldByName("EMAIL").AsString(), "bruno.lima@vorla.com.br");
    EXPECT_EQ(q.FieldByName("ID_ENTIDADE").AsInteger(), 2);
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST(MemDataSet, PostedRecordsAndAFilter) {
    db::MemDataSet mem;
    // Fields are defined before Open, since no server result supplies them.
    mem.AddFieldDef("SEQUENCIAL_TRANSPORTADORA", db::FieldType::Float);
    mem.AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    mem.Open();
    const char* names[] = {"Trans Alfa", "Beta Cargas", "Trans Gama"};
    double id = 1;
    for (const char* n : names) {
        mem.Append();
        mem.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat = id++;
        mem.FieldByName("RAZAO_SOCIAL").AsString = n;
        mem.Post();
    }
    EXPECT_EQ(mem.RecordCount(), 3);
    // Searching with rfind from position 0 tests for a prefix only, so records 1 and 3 pass. The
    // filter hides the other record without removing it, and the count returns to 3 once filtering
    // is off.
    mem.OnFilterRecord = [](db::DataSet& ds) {
        return ds.FieldByName("RAZAO_SOCIAL").AsString().rfind("Trans", 0) == 0;
    };
    mem.SetFiltered(true);
    EXPECT_EQ(mem.RecordCount(), 2);
    std::vector<double> seen;
    for (mem.First(); !mem.Eof(); mem.Next()) seen.push_back(mem.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat());
    EXPECT_EQ(seen, (std::vector<double>{1, 3}));
    mem.SetFiltered(false);
    EXPECT_EQ(mem.RecordCount(), 3);
    mem.EmptyTable();
    EXPECT_TRUE(mem.IsEmpty());
}

// Ten companies of a memory dataset, keys 1 to 10.
class VisibleIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        mem.AddFieldDef("CODIGO", db::FieldType::Integer);
        mem.AddFieldDef("NOME", db::FieldType::String, 40);
        mem.Open();
        for (int k = 1; k <= 10; ++k) {
            mem.Append();
            mem.FieldByName("CODIGO").AsInteger = k;
            mem.FieldByName("NOME").AsString = "Empresa " + std::to_string(k);
            mem.Post();
        }
        // The handler reads keep at each call, so a test can swap the rule without setting the
        // handler again. It is set after the records are filled in, so asked is still 0 when a
        // test begins.
        mem.OnFilterRecord = [this](db::DataSet& ds) {
            ++asked;
            return keep(ds.FieldByName("CODIGO").AsInteger());
        };
    }
    // The keys as the grid reads them (in place) and as navigation walks them.
    std::vector<long long> ReadInPlace() {
        // Rows here are numbered from 0 among visible records only, and the row just past the last
        // must give null.
        std::vector<long long> keys;
        for (int row = 0; row < mem.RecordCount(); ++row) keys.push_back(mem.Fields(0).ValueAt(row).AsInteger());
        EXPECT_TRUE(mem.Fields(0).ValueAt(mem.RecordCount()).IsNull());
        return keys;
    }
    std::vector<long long> Walked() {
        std::vector<long long> keys;
        for (mem.First(); !mem.Eof(); mem.Next()) {
            EXPECT_EQ(mem.RecNo(), static_cast<int>(keys.size()) + 1);
            keys.push_back(mem.Fields(0).AsInteger());
        }
        // Walking back from the last record and inserting each key in front must rebuild the same
        // list, which proves that Prior and Next skip the same hidden records.
        std::vector<long long> back;
        for (mem.Last(); !mem.Bof(); mem.Prior()) back.insert(back.begin(), mem.Fields(0).AsInteger());
        EXPECT_EQ(back, keys);
        return keys;
    }

    db::MemDataSet mem;
    std::function<bool(long long)> keep = [](long long) { return true; };
    int asked = 0;
};

TEST_F(VisibleIndexTest, FilteredRecordsAreCountedNumberedAndReadInOrder) {
    struct Case {
        const char* name;
        std::function<bool(long long)> keep;
        std::vector<long long> keys;
    };
    const Case cases[] = {
        {"even", [](long long k) { return k % 2 == 0; }, {2, 4, 6, 8, 10}},
        {"first and last", [](long long k) { return k == 1 || k == 10; }, {1, 10}},
        {"none", [](long long) { return false; }, {}},
        {"all", [](long long) { return true; }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule must be in place before filtering is turned on, because that is when the
        // records are judged.
        keep = c.keep;
        mem.SetFiltered(true);
        EXPECT_EQ(mem.RecordCount(), static_cast<int>(c.keys.size()));
        EXPECT_EQ(mem.IsEmpty(), c.keys.empty());
        EXPECT_EQ(ReadInPlace(), c.keys);
        EXPECT_EQ(Walked(), c.keys);
        for (std::size_t row = 0; row < c.keys.size(); ++row) {
            mem.SetRecNo(static_cast<int>(row) + 1);
            EXPECT_EQ(mem.RecNo(), static_cast<int>(row) + 1);
            EXPECT_EQ(mem.Fields(0).AsInteger(), c.keys[row]);
        }
        // One past the last visible record is refused, even though hidden records exist beyond it.
        // With no match at all, record 1 itself is refused.
        EXPECT_THROW(mem.SetRecNo(static_cast<int>(c.keys.size()) + 1), rtl::EDatabaseError);
        // Locate sees visible records only: key 3 exists in each case but is found just in "all".
        EXPECT_EQ(mem.Locate("CODIGO", rtl::Variant(3)), std::find(c.keys.begin(), c.keys.end(), 3) != c.keys.end());
        mem.SetFiltered(false);
        EXPECT_EQ(mem.RecordCount(), 10);
    }
}

TEST_F(VisibleIndexTest, TheFilterIsAskedOncePerRecordAndAgainOnlyForAPostedOne) {
    keep = [](long long k) { return k != 3; };
    mem.SetFiltered(true);
    const int afterFilter = asked;
    EXPECT_EQ(afterFilter, 10);
    // Nine records are visible, so the last is number 9 and its cells are at row 8. Moving,
    // counting and reading use the stored index, so the counter must not grow over these rounds.
    for (int i = 0; i < 5; ++i) {
        mem.Last();
        EXPECT_EQ(mem.RecNo(), 9);
        EXPECT_NE(mem.RecordCells(8), nullptr);
        mem.SetRecNo(2);
        EXPECT_EQ(mem.RecordCount(), 9);
    }
    EXPECT_EQ(asked, afterFilter);
    mem.Edit();
    mem.FieldByName("NOME").AsString = "Outra";
    mem.Post();
    // A post asks about the posted record alone. Asking about all of them would add 10.
    EXPECT_EQ(asked, afterFilter + 1);
    // A change of what the filter looks at shows after Refilter.
    keep = [](long long k) { return k > 8; };
    // The new rule is not noticed by itself: the count stays at 9 until Refilter judges the
    // records again.
    EXPECT_EQ(mem.RecordCount(), 9);
    mem.Refilter();
    EXPECT_EQ(ReadInPlace(), (std::vector<long long>{9, 10}));
}

TEST_F(VisibleIndexTest, PostsInsertsAndDeletesKeepTheIndex) {
    keep = [](long long k) { return k % 2 == 0; };
    mem.SetFiltered(true);
    mem.SetRecNo(2);  // key 4
    db::Bookmark at8 = nullptr;
    // With even keys visible the rows are 2, 4, 6, 8, 10, so the fourth is key 8. The bookmark is
    // taken before any change, and the position goes back to key 4.
    mem.SetRecNo(4);
    at8 = mem.GetBookmark();
    mem.SetRecNo(2);

    // A post that hides the current record moves to the next one.
    mem.Edit();
    mem.FieldByName("CODIGO").AsInteger = 41;
    mem.Post();
    EXPECT_EQ(mem.Fields(0).AsInteger(), 6);
    EXPECT_EQ(ReadInPlace(), (std::vector<long long>{2, 6, 8, 10}));
    // One that makes a hidden record pass shows it in its place.
    mem.SetFiltered(false);
    ASSERT_TRUE(mem.Locate("CODIGO", rtl::Variant(5)));
    mem.SetFiltered(true);
    EXPECT_EQ(mem.Fields(0).AsInteger(), 6);  // 5 is hidden: the next visible one
    mem.SetFiltered(false);
    ASSERT_TRUE(mem.Locate("CODIGO", rtl::Variant(5)));
    mem.Edit();
    // Visible records keep their stored order and are not sorted by key. The former 5 becomes 50
    // but stays between the former 4, now 41 and hidden, and 6.
    mem.FieldByName("CODIGO").AsInteger = 50;
    mem.Post();
    mem.SetFiltered(true);
    EXPECT_EQ(ReadInPlace(), (std::vector<long long>{2, 50, 6, 8, 10}));

    // Inserting before the current record, visible or not.
    mem.SetRecNo(3);  // key 6
    // Insert places the new record before the current one, so 60 takes number 3 and 6 moves to 4.
    // The second insert, 61, is odd and never shows, but it counts among the 12 once the filter is
    // off.
    mem.Insert();
    mem.FieldByName("CODIGO").AsInteger = 60;
    mem.Post();
    EXPECT_EQ(mem.RecNo(), 3);
    mem.Insert();
    mem.FieldByName("CODIGO").AsInteger = 61;
    mem.Post();
    EXPECT_EQ(Walked(), (std::vector<long long>{2, 50, 60, 6, 8, 10}));
    mem.SetFiltered(false);
    EXPECT_EQ(mem.RecordCount(), 12);
    mem.SetFiltered(true);

    // The bookmark follows its record across the inserts.
    ASSERT_TRUE(mem.BookmarkValid(at8));
    mem.GotoBookmark(at8);
    EXPECT_EQ(mem.Fields(0).AsInteger(), 8);
    // After a delete the following record becomes current, so 10 replaces 8, and the bookmark of
    // the deleted record stops being valid.
    mem.Delete();
    EXPECT_EQ(mem.Fields(0).AsInteger(), 10);
    EXPECT_FALSE(mem.BookmarkValid(at8));
    EXPECT_EQ(ReadInPlace(), (std::vector<long long>{2, 50, 60, 6, 10}));
    mem.Delete();
    EXPECT_EQ(mem.Fields(0).AsInteger(), 6);  // the last one went: the one before
    EXPECT_EQ(mem.RecNo(), 4);

    // A bookmark of an earlier opening names nothing.
    db::Bookmark old = mem.GetBookmark();
    mem.Close();
    mem.Open();
    EXPECT_FALSE(mem.BookmarkValid(old));
}

TEST_F(CachedUpdatesTest, CachedDeletesAreHiddenUntilCommittedOrCancelled) {
    // The fixture's update statements name another table, so this test never applies and works on
    // the cache alone.
    q.Close();
    q.SQL.Text(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA <= 3 ORDER BY CODIGO_EMPRESA");
    q.Open();
    q.Delete();  // company 1
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.RecNo(), 1);
    // Rows read in place skip the cached delete as navigation does: row 0 is now company 2. After
    // CancelUpdates it is company 1 again, back in its old position.
    EXPECT_EQ(q.Fields(0).ValueAt(0).AsInteger(), 2);
    EXPECT_EQ(q.Fields(0).ValueAt(1).AsInteger(), 3);
    q.Last();
    EXPECT_EQ(q.RecNo(), 2);
    q.CancelUpdates();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.Fields(0).ValueAt(0).AsInteger(), 1);
    q.First();
    q.Delete();
    // CommitUpdates makes the removal final in the cache: the count stays at 2 and nothing is left
    // pending to cancel.
    q.CommitUpdates();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.Fields(0).ValueAt(0).AsInteger(), 2);
    EXPECT_FALSE(q.UpdatesPending());
}

}  // namespace
