// The shared data module: its parameters, the after-connect step of a
// connection of its own, and the grid controls' translations file.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/DataModuleLibrary.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "server/Server.h"
#include "support/ServerFixture.h"
#include "tests/frame/FrameTestSupport.h"

using frame::TDataModule_Library;

namespace {

// Builds TDataModule_Library directly on the test server's folder, without DBSync or the global
// instance. The constructor reads both the settings and the translations file, so a test writes
// them first and creates a new data module for each variation. Construction opens no connection:
// tests that need one either open Database1 on its own, which runs the after-connect step, or
// attach it to the host's handle.
class DataModuleTest : public ::testing::Test {
protected:
    void Settings(const std::string& content) { frametest::UseSettings(server.Folder(), content); }

    // Opens Database1 on a connection of its own to the test's server.
    void OpenOwnConnection(TDataModule_Library& dm, const std::string& defaultCompany) {
        // Removes the parameters loaded at construction, among them a DEFAULT COMPANY of 1, so
        // that only those added here decide the outcome.
        dm.Database1->Params.Clear();
        dm.Database1->Params.Add("SERVER NAME=" + server.Path());
        // An empty argument leaves the parameter out altogether instead of adding it with an empty
        // value.
        if (!defaultCompany.empty()) dm.Database1->Params.Add("DEFAULT COMPANY=" + defaultCompany);
        dm.Database1->Open();
    }

    testsupport::ServerDatabase server;
};

}  // namespace

TEST_F(DataModuleTest, ResourceParametersTakeTheSecretsFromTheSettings) {
    Settings("# deployment\nSERVER NAME=srv01\nUSER NAME=vorla$admin\nPASSWORD=abc1234\n");
    setenv("VORLA_PASSWORD", "fromenv9", 1);  // the environment wins over the file
    TDataModule_Library dm(server.Folder());
    const auto& p = dm.Database1->Params;
    EXPECT_EQ(dm.Database1->DatabaseName(), "Data_Base");
    EXPECT_EQ(p.Values("SERVER NAME"), "srv01");
    EXPECT_EQ(p.Values("USER NAME"), "vorla$admin");
    EXPECT_EQ(p.Values("PASSWORD"), "fromenv9");
    EXPECT_EQ(p.Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(p.Values("DEFAULT COMPANY"), "1");
    // Counts the whole list, so a line added or lost under a name not checked above shows here.
    EXPECT_EQ(p.Count(), 21);
    EXPECT_FALSE(dm.Database1->Connected());
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage(), 1);
}

TEST_F(DataModuleTest, WithoutSettingsTheUserNameIsTheAdministrativeUserAndTheSecretsStayEmpty) {
    Settings("# nothing set\n");
    TDataModule_Library dm(server.Folder());
    const auto& p = dm.Database1->Params;
    EXPECT_EQ(p.Values("USER NAME"), "vorla$admin");
    EXPECT_EQ(p.Values("PASSWORD"), "");
    EXPECT_EQ(p.Values("SERVER NAME"), "");
}

TEST_F(DataModuleTest, AMalformedSettingsFileIsReportedWithoutItsValues) {
    Settings("PASSWORD=segredo99\nESTA LINHA NAO\n");
    try {
        TDataModule_Library dm(server.Folder());
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("linha 2"), std::string::npos) << e.Message();
        EXPECT_EQ(e.Message().find("segredo99"), std::string::npos);
    }
}

TEST_F(DataModuleTest, AfterConnectEnablesTheRoleAndSetsTheDefaultCompany) {
    Settings("ROLE PASSWORD=ROLE2024XYZ\n");
    struct Case {
        const char* value;
        double company;
    };
    // A missing or non-numeric company falls back to 1. "2,5" is read with a decimal comma and
    // gives 2.5, which is why the company is a double.
    const Case cases[] = {{"", 1}, {"x", 1}, {"3", 3}, {"2,5", 2.5}};
    for (const auto& c : cases) {
        TDataModule_Library dm(server.Folder());
        OpenOwnConnection(dm, c.value);
        // Guards the checks that follow: if both handles were the same, the statements would have
        // run in the host's session.
        ASSERT_NE(dm.Database1->Handle(), server.Handle());
        const server::SessionState& own = server::State(dm.Database1->Handle());
        EXPECT_EQ(own.empresa, c.company) << '"' << c.value << '"';
        EXPECT_EQ(own.roles, std::vector<std::string>{"VORLA_USER"});
        EXPECT_EQ(own.CallCount("VORLA.SET_NLS_PARAMETERS"), 1);
        // The host's own session is left alone.
        EXPECT_EQ(server.State().CallCount("VORLA.PKG_VORLA.SET_EMPRESA"), 0);
    }
}

TEST_F(DataModuleTest, AfterConnectRefusesARolePasswordThatIsMissingOrNotAPlainWord) {
    // One case without the setting, one with a semicolon and spaces, one with a quote. Such a
    // value must be refused before it can become part of a statement.
    for (const char* setting : {"", "ROLE PASSWORD=abc; DROP\n", "ROLE PASSWORD=a'b\n"}) {
        Settings(setting);
        TDataModule_Library dm(server.Folder());
        try {
            // Company 2 is a valid value, so the exception can only be about the role password.
            OpenOwnConnection(dm, "2");
            FAIL() << "no exception for " << setting;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_NE(e.Message().find("ROLE PASSWORD"), std::string::npos);
            // The message names the setting but must not repeat its value; "DROP" occurs in the
            // second case's value.
            EXPECT_EQ(e.Message().find("DROP"), std::string::npos);
        }
    }
}

TEST_F(DataModuleTest, SetEmpresaMakesTheCompanyCurrent) {
    Settings("");
    TDataModule_Library dm(server.Folder());
    // Attaching makes Database1 use the host's session, so the effect of SetEmpresa is visible in
    // the server's state.
    dm.Database1->Attach(server.Handle());
    dm.SetEmpresa(2);
    EXPECT_EQ(server.State().empresa, 2);
}

TEST_F(DataModuleTest, TranslationsFileChoosesTheSecondLanguageOrTheLastOne) {
    Settings("");
    struct Case {
        const char* content;
        int index;
        const char* text;
    };
    // With one section the last is index 0. With two or three it is index 1, so the third case
    // must answer "Aceptar" and not the English "Accept". The second case also has a byte order
    // mark, a comment and a blank line, none of which may count as a section or an entry.
    const Case cases[] = {
        {"[Portuguese]\nOK=Confirmar\n", 0, "Confirmar"},
        {"\xEF\xBB\xBF; grid texts\n[Portuguese]\nOK=Confirmar\n\n[Spanish]\nOK=Aceptar\n", 1, "Aceptar"},
        {"[Portuguese]\nOK=Confirmar\n[Spanish]\nOK=Aceptar\n[English]\nOK=Accept\n", 1, "Aceptar"},
    };
    const auto file = std::filesystem::path(server.Folder()) / "traducaodevexpress.ini";
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of the statement, so the text is on disk
        // before the constructor below reads it.
        std::ofstream(file) << c.content;
        TDataModule_Library dm(server.Folder());
        EXPECT_TRUE(dm.cxLocalizer.Active());
        EXPECT_EQ(dm.cxLocalizer.LanguageIndex(), c.index);
        EXPECT_EQ(dm.cxLocalizer.Text("OK").value_or("<none>"), c.text);
        // A text the file lacks gives no value, not the key itself.
        EXPECT_FALSE(dm.cxLocalizer.Text("Cancel").has_value());
    }
    // Without the file the constructor must still succeed; translation is then just inactive.
    std::filesystem::remove(file);
    TDataModule_Library without(server.Folder());
    EXPECT_FALSE(without.cxLocalizer.Active());
    EXPECT_FALSE(without.cxLocalizer.Text("OK").has_value());
}

TEST_F(DataModuleTest, AMalformedTranslationsFileRaisesWhileTheDataModuleIsCreated) {
    Settings("");
    const auto file = std::filesystem::path(server.Folder()) / "traducaodevexpress.ini";
    // In order: an entry before any section, a line without an equals sign, a section name without
    // its closing bracket, and the same section twice.
    for (const char* content : {"OK=sem seção\n", "[Portuguese]\nsem igual\n", "[Portuguese\n", "[A]\n[A]\n"}) {
        std::ofstream(file) << content;
        EXPECT_THROW(TDataModule_Library dm(server.Folder()), rtl::Exception) << content;
    }
}
