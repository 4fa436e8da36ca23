// vorla-host contracts: what the SOAP registries hold after the contract
// units registered, on a machine without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "contracts/RegisterAll.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

using Outcome = testsupport::ProgramRun;

// Lists the contracts with the deployment's settings file holding
// `settings` (none when empty) and the environment's settings in `deployment`.
Outcome listContracts(const QStringList& args, const std::string& settings = {},
                      const std::vector<std::pair<QString, QString>>& deployment = {}) {
    // Each call gets a fresh home, so no settings pass from one listing to the next. It is removed
    // on return, after the host has ended.
    QTemporaryDir home;
    auto env = QProcessEnvironment::systemEnvironment();
    // Besides the display variables this drops those that could lead the host to settings other
    // than the file written below; XDG_CONFIG_HOME, where set, takes the place of .config under
    // HOME.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VORLA_SETTINGS", "XDG_CONFIG_HOME"})
        env.remove(name);
    // Namespaces set on the machine running the tests would replace the placeholders they expect.
    // keys() returns a list of its own, so removing entries during the loop is fine.
    for (const QString& name : env.keys())
        if (name.startsWith("VORLA_NAMESPACE_")) env.remove(name);
    env.insert("HOME", home.path());
    // With empty settings no file is created at all, which is a different case from an empty file.
    if (!settings.empty()) {
        // An output stream does not create missing folders, so the path has to exist before the
        // file is opened.
        QDir(home.path()).mkpath(".config/vorla");
        // The unnamed stream is closed when the statement ends, so the host finds the whole file.
        std::ofstream(home.filePath(".config/vorla/vorla.conf").toStdString()) << settings;
    }
    // Must come after the removal loop, which would otherwise take out the namespaces a test
    // passes in.
    for (const auto& [name, value] : deployment) env.insert(name, value);
    return testsupport::RunProgram("vorla-host", QStringList{"contracts"} + args, env);
}

// A part of several lines matches only if those lines stand together in that order, so a block
// also checks that its details belong to its interface.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(HostContracts, ListsTheCargoUnitByNamespace) {
    const Outcome r = listContracts({"WSCargas"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with position 0 can match only at the very start, so this means "begins with" and
    // rules out any output before the unit's heading.
    EXPECT_EQ(r.out.rfind("unit WSCargas\n", 0), 0u) << r.out;
    // Each entry is a block that must appear unbroken, while other output may stand between
    // entries. The five numbers before a namespace follow the order in the heading: "0 0 20 0 0"
    // is twenty enumerations and nothing else.
    const char* lines[] = {
        "  interface ICargas {84AE44A1-D31A-3469-0250-07F89224BC94}\n"
        "    namespace: http://tempuri.org/\n"
        "    SOAP action: http://tempuri.org/ICargas/%operationName%\n"
        "    encoding: utf-8\n"
        "    style: document\n"
        "    operations: 101\n"
        "      GerarEncaixeRetira [ReturnName=\"GerarEncaixeRetiraResult\"] flags 5\n",
        "      InformarSeparacaoMercadoria [ReturnName=\"InformarSeparacaoMercadoriaResult\"] flags 5\n"
        "        protocolo (no entry)\n"
        "        percentualSeparacao (no entry)\n"
        "        separacaoMercadoriaConfirmada (no entry)\n"
        "        InformarSeparacaoMercadoriaResult "
        "[Namespace=\"http://schemas.datacontract.org/2004/07/VOZ.WebService\"] flags 4\n",
        "        forma [Namespace=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\"] flags 0\n",
        "  types by namespace (complex types, arrays, enumerations, text types, byte streams):\n",
        "       0    0   20    0    0  http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\n",
        "      30   17    0    0    0  http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\n",
        "      38    0    0    0    0  http://schemas.datacontract.org/2004/07/VOZ.WebService\n",
        "       0    3    0    0    0  http://schemas.microsoft.com/2003/10/Serialization/Arrays\n",
        "  total: 234 complex types, 89 arrays, 91 enumerations, 0 text types, 0 byte streams\n",
    };
    // The expected block is printed before the output, so a failure tells which one was not found.
    for (const char* line : lines) EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    // A listing that succeeds must leave the error stream empty as well.
    EXPECT_EQ(r.err, "");
}

TEST(HostContracts, WithoutAUnitListsEveryUnitInRegistrationOrder) {
    const Outcome r = listContracts({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> listed;
    std::istringstream lines(r.out);
    // Only the unit headings begin at the first column; interfaces and operations are indented, so
    // the prefix test passes over them. The five characters of "unit " are cut off to leave the
    // name.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("unit ", 0) == 0) listed.push_back(line.substr(5));
    // The expected names come from the registry linked into this test, so a new unit needs no
    // change here. Comparing the vectors checks order and number as well as names.
    std::vector<std::string> expected;
    for (const contracts::UnitInfo* u : contracts::Units()) expected.emplace_back(u->Name);
    EXPECT_EQ(listed, expected);
}

TEST(HostContracts, ListsTheMonitoringServiceWithItsPlaceholderNamespace) {
    const Outcome r = listContracts({"WSIntegracaoRavex"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No namespace is given, so the listing shows the placeholder, which ends in the service's
    // name. The first interface builds its SOAP action from it, the second has an empty action and
    // the rpc style, and the types are counted under the same placeholder.
    const char* lines[] = {
        "unit WSIntegracaoRavex\n"
        "  interface SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}\n"
        "    namespace: urn:vorla:namespace-not-configured:Ravex\n"
        "    SOAP action: urn:vorla:namespace-not-configured:Ravex/%operationName%\n"
        "    encoding: utf-8\n"
        "    style: document\n"
        "    operations: 27\n"
        "      sgrImportarProgramacao\n"
        "        Login (no entry)\n",
        "  interface SiviraFullWebServiceHttpGet {B967EE7D-5068-8102-A688-E873E4CF59D9}\n"
        "    namespace: urn:vorla:namespace-not-configured:Ravex\n"
        "    SOAP action: (empty)\n"
        "    encoding: utf-8\n"
        "    style: rpc\n"
        "    operations: 11\n",
        "      30   13    0    0    0  urn:vorla:namespace-not-configured:Ravex\n",
    };
    for (const char* line : lines) EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
}

TEST(HostContracts, ListsTheFiscalEndpointsWithTheirOwnTypes) {
    struct Case {
        const char* unit;
        // Adjacent literals join into one block and a comma starts the next. A lost comma would
        // merge two entries and demand that they stand next to each other in the output.
        std::vector<std::string> lines;
    };
    // The first unit is checked closely, including its one byte stream, which appears both in the
    // row of its namespace and in the total. The other two are told apart by their interface,
    // number of operations and totals.
    const Case cases[] = {
        {"WSNFe",
         {"  interface INFe {962A44B6-80C1-3A54-84D7-09A893F36BCC}\n"
          "    namespace: http://tempuri.org/\n"
          "    SOAP action: http://tempuri.org/INFe/%operationName%\n"
          "    encoding: utf-8\n"
          "    style: document\n"
          "    operations: 34\n",
          "      EnviarStreamImagemCanhoto [ReturnName=\"EnviarStreamImagemCanhotoResult\"] flags 5\n"
          "        imagem [Namespace=\"http://schemas.microsoft.com/Message\"] flags 0\n",
          "        taraContainer (no entry)\n", "       0    0    0    0    1  http://schemas.microsoft.com/Message\n",
          "  total: 15 complex types, 5 arrays, 3 enumerations, 0 text types, 1 byte streams\n"}},
        {"WSCTe",
         {"  interface ICTe {34419398-8DEB-8BCA-3692-08ABF2F5E622}\n", "    operations: 42\n",
          "  total: 36 complex types, 10 arrays, 10 enumerations, 0 text types, 0 byte streams\n"}},
        {"WSMDFe",
         {"  interface IMDFe {5C66A51F-2581-396D-29FE-2EF0CA825275}\n", "    operations: 11\n",
          "        dataEvento (no entry)\n",
          "  total: 10 complex types, 4 arrays, 1 enumerations, 0 text types, 0 byte streams\n"}},
    };
    for (const auto& c : cases) {
        const Outcome r = listContracts({c.unit});
        // Ends the whole test at the first unit that fails, so the units after it are not run.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind("unit " + std::string(c.unit) + "\n", 0), 0u) << r.out;
        for (const auto& line : c.lines) EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    }
}

TEST(HostContracts, RefusalsAreClearMessagesWithAnExitCode) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // The first message is matched only as far as the first two units, so units registered later
    // do not disturb it. In the second case the name is a known one, which shows that the number
    // of arguments alone is refused.
    const Case cases[] = {
        {{"Nenhuma"}, "unknown contract unit Nenhuma; the units are: WSIntegracaoRavex WSIntegracaoSafeTrace"},
        {{"WSCargas", "WSCargas"}, "contracts takes at most one unit"},
    };
    for (const Case& c : cases) {
        const Outcome r = listContracts(c.args);
        // Exit code 2 marks a mistake in the arguments; the settings file that cannot be read,
        // further down, gives 1.
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        // A refusal must not leave part of a listing on standard output.
        EXPECT_EQ(r.out, "");
    }
}

// The listing shows what the module's start-up registers: the namespaces that
// the deployment's settings file and environment give, placeholders for the rest.
TEST(HostContracts, ServiceNamespacesComeFromTheDeployment) {
    // Three sources in one run: Ravex gets its namespace from the settings file, PamCard from the
    // environment, and SafeTrace from neither. The service name follows "NAMESPACE " in the file
    // and "VORLA_NAMESPACE_" in the variable.
    const Outcome r = listContracts({}, "NAMESPACE Ravex=https://sivira.example/sivirafull/Service.asmx\n",
                                    {{"VORLA_NAMESPACE_PamCard", "urn:pamcard.example:transacional"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The configured value has to reach the interface, its SOAP action and the row of type counts
    // alike. That row keeps the 30 and 13 it has under the placeholder, so only the namespace
    // changes.
    const char* lines[] = {
        "  interface SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}\n"
        "    namespace: https://sivira.example/sivirafull/Service.asmx\n"
        "    SOAP action: https://sivira.example/sivirafull/Service.asmx/%operationName%\n",
        "      30   13    0    0    0  https://sivira.example/sivirafull/Service.asmx\n",
        "  interface WSTransacional {A6A849BF-5D18-B19D-674A-39B261FB9539}\n"
        "    namespace: urn:pamcard.example:transacional\n",
        "  interface LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}\n"
        "    namespace: urn:vorla:namespace-not-configured:SafeTrace\n",
    };
    for (const char* line : lines) EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    // Finding the new value is not enough, since one interface or type could still carry the
    // placeholder next to it.
    EXPECT_FALSE(has(r.out, "namespace-not-configured:Ravex")) << r.out;
}

TEST(HostContracts, UnreadableSettingsFileIsAClearFailure) {
    const Outcome r = listContracts({"WSCargas"}, "NAMESPACE Ravex=https://sivira.example\nsem igual\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(has(r.err, "Linha inválida no arquivo de configuração")) << r.err;
    EXPECT_TRUE(has(r.err, "linha 2")) << r.err;
    // The valid first line must not lead to a listing made from half-read settings.
    EXPECT_EQ(r.out, "");
}
