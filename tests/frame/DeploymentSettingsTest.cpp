// Namespaces of the services whose namespace is a deployment setting, from
// the settings file and the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/DeploymentSettings.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A settings file named by VORLA_SETTINGS for one test, and the environment
// variables the test sets, removed afterwards.
class Settings {
public:
    // Writes no file and sets no variable; for tests that then call FolderInPlaceOfTheFile.
    Settings() = default;
    explicit Settings(const std::string& text) {
        // The process id and the test name keep tests that run in parallel from sharing a file.
        file_ = fs::temp_directory_path() / ("vorla-settings-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".conf");
        // The temporary stream closes at the semicolon, so the text is complete before Load can
        // read it.
        std::ofstream(file_) << text;
        Set("VORLA_SETTINGS", file_.string());
    }
    ~Settings() {
        for (const auto& name : names_) ::unsetenv(name.c_str());
        // The path may be a folder tree made by FolderInPlaceOfTheFile, which a plain remove would
        // refuse as not empty. It is empty when the object created nothing on disk.
        if (!file_.empty()) fs::remove_all(file_);
    }
    // A folder where the file should be, as the named file or as the
    // default one under XDG_CONFIG_HOME.
    void FolderInPlaceOfTheFile(bool named) {
        const fs::path base =
            fs::temp_directory_path() / ("vorla-settings-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Records the top folder, not the inner vorla.conf, so the destructor removes the whole
        // tree.
        file_ = base;
        // Creates vorla.conf itself as a directory, along with its parents.
        fs::create_directories(base / "vorla" / "vorla.conf");
        if (named) {
            Set("VORLA_SETTINGS", (base / "vorla" / "vorla.conf").string());
        } else {
            ::unsetenv("VORLA_SETTINGS");
            // With VORLA_SETTINGS unset, the reader falls back to vorla/vorla.conf below this
            // folder, which is the directory just made.
            Set("XDG_CONFIG_HOME", base.string());
        }
    }
    void Set(const std::string& name, const std::string& value) {
        ::setenv(name.c_str(), value.c_str(), 1);
        // Remembered for the destructor. A name set twice is listed twice, which does no harm as
        // unsetting an absent variable does nothing.
        names_.push_back(name);
    }

private:
    fs::path file_;
    std::vector<std::string> names_;
};

TEST(DeploymentSettings, ServiceNamespacesFromTheFileAndTheEnvironment) {
    // Covers the three sources: Ravex is only in the file, PamCard in both places, SafeTrace only
    // in the environment. The first line also has spaces around its equals sign, which must not
    // end up in the name or the value.
    Settings s(
        "# namespaces of the services\n"
        "NAMESPACE Ravex = https://monitoramento.exemplo.com.br/sivirafull/Service.asmx\n"
        "NAMESPACE PamCard=http://arquivo.exemplo.com.br/\n"
        "USER NAME=expedicao\n");
    s.Set("VORLA_NAMESPACE_PamCard", "http://webservice.exemplo.com.br/");
    s.Set("VORLA_NAMESPACE_SafeTrace", "http://leitor.exemplo.com.br/");
    const auto settings = frame::DeploymentSettings::Load();
    const std::map<std::string, std::string> expected = {
        {"Ravex", "https://monitoramento.exemplo.com.br/sivirafull/Service.asmx"},
        {"PamCard", "http://webservice.exemplo.com.br/"},  // the environment over the file
        {"SafeTrace", "http://leitor.exemplo.com.br/"},
    };
    // Compares the whole map, so an unexpected extra service fails too, for example if the USER
    // NAME line were taken for one.
    EXPECT_EQ(settings.ServiceNamespaces, expected);
    EXPECT_EQ(settings.UserName, "expedicao");
}

TEST(DeploymentSettings, PixHostsAndTheirAuthoritiesFromTheFileAndTheEnvironment) {
    Settings s(
        "PIX SECURITY HOST = https://sts.homologacao.exemplo\n"
        "PIX API HOST=https://api.homologacao.exemplo\n"
        "PIX CA FILE=/etc/vorla/ac-homologacao.pem\n");
    s.Set("VORLA_PIX_API_HOST", "https://pix.homologacao.exemplo");
    const auto settings = frame::DeploymentSettings::Load();
    EXPECT_EQ(settings.PixSecurityHost, "https://sts.homologacao.exemplo");
    EXPECT_EQ(settings.PixApiHost, "https://pix.homologacao.exemplo");  // the environment over the file
    // Set in neither place: an absent host is left empty and is not an error.
    EXPECT_EQ(settings.PixPortalHost, "");
    EXPECT_EQ(settings.PixCaFile, "/etc/vorla/ac-homologacao.pem");
}

TEST(DeploymentSettings, NamespaceLineWithoutASettingIsRefused) {
    Settings s("USER NAME=expedicao\nNAMESPACE = http://exemplo.com.br/\n");
    try {
        frame::DeploymentSettings::Load();
        FAIL() << "a namespace line must name its setting";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(", linha 2"), std::string::npos) << e.what();
    }
}

// What the file says wrongly is refused with the file and the line, never
// the value (it may be a password's neighbour).
TEST(DeploymentSettings, BadNamespaceLinesAreRefusedWithTheirLine) {
    // "says" is a part of the expected message and "line" the 1-based line it must name.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
        int line;
    };
    const Case cases[] = {
        {"carriage return inside", "USER NAME=expedicao\nNAMESPACE Ravex=https://a.exemplo/\rX-Injetado: 1\n",
         "caractere de controle no arquivo de configuração", 2},
        {"tab inside", "NAMESPACE PamCard=http://a.exemplo/\tb\n", "caractere de controle", 1},
        {"unknown service", "USER NAME=expedicao\n\nNAMESPACE Ravx=https://a.exemplo/\n", "Serviço desconhecido", 3},
    };
    for (const Case& c : cases) {
        Settings s(c.text);
        try {
            frame::DeploymentSettings::Load();
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const rtl::Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(", linha " + std::to_string(c.line)), std::string::npos)
                << c.name << ": " << message;
            // Each refused address contains "exemplo" and no expected message does, so finding the
            // word means that the value leaked.
            EXPECT_EQ(message.find("exemplo"), std::string::npos) << c.name << ": the value is shown: " << message;
        }
    }
}

TEST(DeploymentSettings, BadNamespaceVariablesAreRefusedWithTheirName) {
    const struct {
        const char* variable;
        const char* value;
        const char* says;
    } cases[] = {
        {"VORLA_NAMESPACE_Ravex", "https://a.exemplo/\nX-Injetado: 1", "caractere de controle"},
        {"VORLA_NAMESPACE_Ravx", "https://a.exemplo/", "Serviço desconhecido"},
    };
    for (const auto& c : cases) {
        // A valid file, so the variable alone can be the cause of the exception.
        Settings s("USER NAME=expedicao\n");
        s.Set(c.variable, c.value);
        try {
            frame::DeploymentSettings::Load();
            ADD_FAILURE() << c.variable << ": accepted";
        } catch (const rtl::Exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            // A variable has no line number, so its name is what tells the user where to look.
            EXPECT_NE(message.find(c.variable), std::string::npos) << message;
            EXPECT_EQ(message.find("exemplo"), std::string::npos) << message;
        }
    }
}

TEST(DeploymentSettings, AFolderInPlaceOfTheFileIsRefused) {
    // Once with the folder named by VORLA_SETTINGS, once with it in the default place; both paths
    // must notice it.
    for (const bool named : {true, false}) {
        // Declared inside the loop, so the first round's folder and variable are gone before the
        // second begins.
        Settings s;
        s.FolderInPlaceOfTheFile(named);
        try {
            frame::DeploymentSettings::Load();
            ADD_FAILURE() << (named ? "VORLA_SETTINGS" : "default file") << ": read as empty";
        } catch (const rtl::Exception& e) {
            // Reading a folder as if it were a file could yield no lines and pass for empty
            // settings, so the message must say outright that it is a folder.
            EXPECT_NE(std::string(e.what()).find("vorla.conf é uma pasta"), std::string::npos) << e.what();
        }
    }
}

TEST(DeploymentSettings, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // If the mark's three bytes stayed, the first key would not be USER NAME. The lines end in CR
    // LF, and the CR must be dropped at the end of a line although one inside a value is refused.
    Settings s("\xEF\xBB\xBFUSER NAME=expedicao\r\nNAMESPACE SafeTrace=http://leitor.exemplo.com.br/\r\n");
    const auto settings = frame::DeploymentSettings::Load();
    EXPECT_EQ(settings.UserName, "expedicao");
    EXPECT_EQ(settings.ServiceNamespaces.at("SafeTrace"), "http://leitor.exemplo.com.br/");
}

// The settings the reader accepts are the ones the contract tables use.
TEST(DeploymentSettings, TheKnownNamespaceSettingsAreThoseOfTheContractTables) {
    // A set, because several tables may declare the same setting.
    std::set<std::string> declared;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(testsupport::sourceDir()) / "src" / "contracts")) {
        if (entry.path().extension() != ".tbl") continue;
        std::ifstream in(entry.path());
        std::string line;
        // The prefix "xmlns setting " is 14 characters long, so the name starts at index 14. Its
        // length is the index of the last character that is neither space nor CR, minus 13: for
        // "xmlns setting Ravex" followed by CR that index is 18, which gives 5 characters,
        // "Ravex".
        while (std::getline(in, line))
            if (line.rfind("xmlns setting ", 0) == 0)
                declared.insert(line.substr(14, line.find_last_not_of(" \r") - 13));
    }
    const std::set<std::string> known(frame::kServiceNamespaceSettings.begin(), frame::kServiceNamespaceSettings.end());
    // Equality checks both directions: a table's setting that the reader would refuse, and a known
    // setting that no table declares.
    EXPECT_EQ(known, declared);
}

}  // namespace
