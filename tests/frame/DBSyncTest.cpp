// DBSync and LibExit on the host's session, with the module linked in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Biblioteca.h"
#include "frame/DataModuleLibrary.h"
#include "frame/Exports.h"
#include "frame/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Translation.h"
#include "server/SessionState.h"
#include "support/ServerFixture.h"
#include "tests/frame/FrameTestSupport.h"

using frame::DataModule_Library;
using frametest::SessionRow;

namespace {

// Feeds DBSync the "*BDE*" rows of the host's session table and checks what reaches the global
// data module: Database1's parameter list, its handle and the active language. Every test has a
// database of its own and calls DBSync itself, as SetUp only writes the settings and the host's
// company. The results are read through the global DataModule_Library, which DBSync creates and
// LibExit frees. TearDown therefore calls LibExit, so that the next test starts without a data
// module.
class DBSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        frametest::UseSettings(server.Folder(), "ROLE PASSWORD=ROLEPW1\n");
        server.SetCompany(7);  // the host's company
    }
    void TearDown() override {
        LibExit();
        // The hooks are global and one test fills them with lambdas that hold references to its
        // local vector. They must be emptied before another test's DBSync could call them.
        frame::AppHooks() = {};
    }

    // Dereferences the global, so this and the two helpers below are usable only between a DBSync
    // and the next LibExit.
    db::Database& Database1() { return *DataModule_Library->Database1; }
    int Language() { return DataModule_Library->siLangDispatcher_Main.ActiveLanguage(); }
    std::vector<std::string> Params() { return Database1().Params.Lines(); }

    testsupport::ServerDatabase server;
};

}  // namespace

TEST_F(DBSyncTest, TakesTheHostParametersInOrderAndDeletesOnlyTheirRows) {
    // The last argument is the row's position. The rows are written as 2, 1, 3 and expected back
    // as 1, 2, 3, so insertion order cannot pass for the right one.
    SessionRow(server, "*BDE*USER NAME", "VORLA$ADMIN", 2);
    SessionRow(server, "*BDE*SERVER NAME", server.Path(), 1);
    SessionRow(server, "*BDE*DEFAULT COMPANY", "3", 3);
    SessionRow(server, "OUTRA COISA", "fica", 4);
    // Holds the marker, but not at the start of the name, so it is neither a parameter nor
    // deleted.
    SessionRow(server, "X*BDE*", "fica", 5);

    DBSync(nullptr, server.Handle(), nullptr);

    // The whole list is the host's: the resource's parameters are gone.
    EXPECT_EQ(Params(),
              (std::vector<std::string>{"SERVER NAME=" + server.Path(), "USER NAME=VORLA$ADMIN", "DEFAULT COMPANY=3"}));
    EXPECT_TRUE(Database1().Connected());
    EXPECT_EQ(Database1().Handle(), server.Handle());
    // In LIKE only the final % is a wildcard here and the asterisks are literal, so "X*BDE*" is
    // not counted. The total of 2 below is that row plus "OUTRA COISA".
    EXPECT_EQ(server.Count("FROM VORLA.VORLA_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    EXPECT_EQ(server.Count("FROM VORLA.VORLA_SESSION"), 2);
}

TEST_F(DBSyncTest, LanguageComesFromTheLanguageParameter) {
    struct Case {
        const char* value;
        int language;
    };
    // nullptr: no LANGUAGE row at all.
    const Case cases[] = {{nullptr, 1}, {"abc", 1}, {"", 1}, {"2", 2}, {"3", 3}, {"1", 1}};
    // The rounds share one data module, and each must write its rows anew because the DBSync
    // before it deleted them.
    for (const auto& c : cases) {
        // Starts from 3 so that a missing or unreadable value has to set 1 actively; a language
        // merely left as it was would show as 3. The global may still be null in the first round.
        if (DataModule_Library) DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(3);
        SessionRow(server, "*BDE*SERVER NAME", server.Path(), 1);
        if (c.value) SessionRow(server, "*BDE*LANGUAGE", c.value, 2);
        DBSync(nullptr, server.Handle(), nullptr);
        EXPECT_EQ(Language(), c.language) << (c.value ? c.value : "<missing>");
    }
}

TEST_F(DBSyncTest, WithoutSessionRowsTheListIsEmptyAndTheLanguagePortuguese) {
    // A row without the marker must count as no parameter at all, even though the table is not
    // empty.
    SessionRow(server, "OUTRA COISA", "1", 1);
    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_TRUE(Params().empty());
    EXPECT_EQ(Language(), ui::lgPortuguese);
    EXPECT_TRUE(Database1().Connected());
}

TEST_F(DBSyncTest, ASecondCallFindsTheRowsGoneAndFallsBackToLanguageOne) {
    SessionRow(server, "*BDE*LANGUAGE", "2", 1);
    DBSync(nullptr, server.Handle(), nullptr);
    ASSERT_EQ(Language(), ui::lgSpanish);

    // Same handle, but the first call consumed the LANGUAGE row. The language must drop from
    // Spanish to Portuguese, not be remembered from the first call.
    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_TRUE(Params().empty());
    EXPECT_EQ(Language(), ui::lgPortuguese);
    EXPECT_TRUE(Database1().Connected());

    // Rows the host writes again are taken again.
    SessionRow(server, "*BDE*LANGUAGE", "3", 1);
    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_EQ(Language(), ui::lgEnglish);
}

TEST_F(DBSyncTest, AttachingRunsNoAfterConnectStatement) {
    // Differs from the company 7 given in SetUp, so the last check can tell which of the two the
    // module reads.
    SessionRow(server, "*BDE*DEFAULT COMPANY", "3", 1);
    DBSync(nullptr, server.Handle(), nullptr);

    const server::SessionState& state = server.State();
    // These statements belong to a connection the module opens itself. Run on an attached handle
    // they would change the company, formats and roles of the host's own session.
    EXPECT_EQ(state.CallCount("VORLA.PKG_VORLA.SET_EMPRESA"), 0);
    EXPECT_EQ(state.CallCount("VORLA.SET_NLS_PARAMETERS"), 0);
    EXPECT_TRUE(state.roles.empty());
    // The module reads the host's company, not its DEFAULT COMPANY.
    EXPECT_EQ(frame::EmpresaAtual().AsInteger(), 7);
}

TEST_F(DBSyncTest, RunsTheApplicationStepsFirstAndKeepsTheSessionWhenReadingParametersFails) {
    std::vector<std::string> steps;
    // Both hooks append to one vector, so its content shows their order as well as that each ran
    // once per call.
    frame::AppHooks().CreateHandle = [&] { steps.push_back("handle"); };
    frame::AppHooks().InstallExceptionHandler = [&] { steps.push_back("handler"); };
    SessionRow(server, "*BDE*LANGUAGE", "2", 1);
    DBSync(nullptr, server.Handle(), nullptr);
    ASSERT_EQ(steps, (std::vector<std::string>{"handle", "handler"}));
    // Kept from the successful call, to compare with the list after the failing one.
    const auto before = Params();

    // The session's own table, then the file's behind it.
    server.Exec("ALTER TABLE VORLA.VORLA_SESSION RENAME TO VORLA_SESSION_OLD");
    // The same text hits a different table: once the session's own is renamed, the name resolves
    // to the one behind it. Both must go before reading the parameters can fail.
    server.Exec("ALTER TABLE VORLA.VORLA_SESSION RENAME TO VORLA_SESSION_OLD");
    // Drops the first call's entries, so the check below proves that the hooks ran again before
    // the failure.
    steps.clear();
    EXPECT_THROW(DBSync(nullptr, server.Handle(), nullptr), rtl::EDatabaseError);
    EXPECT_EQ(steps, (std::vector<std::string>{"handle", "handler"}));
    EXPECT_TRUE(Database1().Connected());
    // A failed read must not leave the list empty or half filled.
    EXPECT_EQ(Params(), before);
}

TEST_F(DBSyncTest, StartUpSetsTheShortDateFormat) {
    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_EQ(rtl::DefaultFormatSettings().ShortDateFormat, "dd/mm/yyyy");
    // 9 February tells day from month and needs both leading zeros: with the order swapped it
    // would read 02/09/2024.
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2024, 2, 9)), "09/02/2024");
}

TEST_F(DBSyncTest, LibExitClearsTheGlobalBeforeFreeingAndDBSyncStartsAgain) {
    DBSync(nullptr, server.Handle(), nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    bool freed = false;
    // Starts non-null, so the null found later can only come from the handler having seen the
    // global already cleared.
    frame::TDataModule_Library* seen = DataModule_Library;
    // Runs while the data module is being freed. It writes to locals by reference, so LibExit has
    // to be called before this test returns, as it is just below.
    DataModule_Library->OnDestroy = [&] {
        freed = true;
        seen = DataModule_Library;
    };
    LibExit();
    EXPECT_TRUE(freed);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    LibExit();  // nothing left to free

    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_NE(DataModule_Library, nullptr);
    EXPECT_TRUE(Database1().Connected());
}

namespace {
// Kept at namespace scope because the callback is a plain function and cannot capture a test's
// locals.
int unitInitializations = 0;
bool dataModuleExistedAtUnitInitialization = false;
void CountUnitInitialization() {
    ++unitInitializations;
    // Overwritten at each call; the test also requires a count of 1, so the value describes that
    // single call.
    dataModuleExistedAtUnitInitialization = DataModule_Library != nullptr;
}
}  // namespace

TEST_F(DBSyncTest, AreasAreInitializedOnceBeforeTheModuleWideInstances) {
    frame::SetUnitInitialization(&CountUnitInitialization);
    DBSync(nullptr, server.Handle(), nullptr);
    DBSync(nullptr, server.Handle(), nullptr);
    // Frees the data module between the second and third DBSync. The count must stay at 1 even
    // when the module is built afresh.
    LibExit();
    DBSync(nullptr, server.Handle(), nullptr);
    EXPECT_EQ(unitInitializations, 1);
    EXPECT_FALSE(dataModuleExistedAtUnitInitialization);
    // Takes the counter out again, so that later tests do not run it.
    frame::SetUnitInitialization(nullptr);
}

TEST_F(DBSyncTest, ANullHandleIsRefusedWithAMessage) {
    try {
        DBSync(nullptr, nullptr, nullptr);
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL() << "no exception";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_FALSE(e.Message().empty());
    }
    // Reads through the global, so the data module must exist even after the refused call; only
    // the connection is absent.
    EXPECT_FALSE(Database1().Connected());
}
