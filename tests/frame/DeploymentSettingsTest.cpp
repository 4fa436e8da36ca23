// Namespaces of the services whose namespace is a deployment setting, from
// the settings file and the environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/DeploymentSettings.h"
#include "platform/rtl/Exceptions.h"

namespace {

namespace fs = std::filesystem;

// A settings file named by VORLA_SETTINGS for one test, and the environment
// variables the test sets, removed afterwards.
class Settings {
public:
    explicit Settings(const std::string& text) {
        file_ = fs::temp_directory_path() /
                ("vorla-settings-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".conf");
        std::ofstream(file_) << text;
        Set("VORLA_SETTINGS", file_.string());
    }
    ~Settings() {
        for (const auto& name : names_) ::unsetenv(name.c_str());
        fs::remove(file_);
    }
    void Set(const std::string& name, const std::string& value) {
        ::setenv(name.c_str(), value.c_str(), 1);
        names_.push_back(name);
    }

private:
    fs::path file_;
    std::vector<std::string> names_;
};

TEST(DeploymentSettings, ServiceNamespacesFromTheFileAndTheEnvironment) {
    Settings s("# namespaces of the services\n"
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
    EXPECT_EQ(settings.ServiceNamespaces, expected);
    EXPECT_EQ(settings.UserName, "expedicao");
}

TEST(DeploymentSettings, PixHostsAndTheirAuthoritiesFromTheFileAndTheEnvironment) {
    Settings s("PIX SECURITY HOST = https://sts.homologacao.exemplo\n"
               "PIX API HOST=https://api.homologacao.exemplo\n"
               "PIX CA FILE=/etc/vorla/ac-homologacao.pem\n");
    s.Set("VORLA_PIX_API_HOST", "https://pix.homologacao.exemplo");
    const auto settings = frame::DeploymentSettings::Load();
    EXPECT_EQ(settings.PixSecurityHost, "https://sts.homologacao.exemplo");
    EXPECT_EQ(settings.PixApiHost, "https://pix.homologacao.exemplo");  // the environment over the file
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

}  // namespace
