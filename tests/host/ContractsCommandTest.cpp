// vorla-host contracts: what the SOAP registries hold after the contract
// units registered, on a machine without a display.
#include "support/TestPaths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    std::string out, err;
};

Outcome contracts(const QStringList& args) {
    QTemporaryDir home;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", home.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(testsupport::binDir() + "/vorla-host"), QStringList{"contracts"} + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(HostContracts, ListsTheCargoUnitByNamespace) {
    const Outcome r = contracts({"WSCargas"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("unit WSCargas\n", 0), 0u) << r.out;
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
        "  types by namespace (complex types, arrays, enumerations, text types):\n",
        "       0    0   20    0  http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\n",
        "      30   17    0    0  http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe\n",
        "      38    0    0    0  http://schemas.datacontract.org/2004/07/VOZ.WebService\n",
        "       0    3    0    0  http://schemas.microsoft.com/2003/10/Serialization/Arrays\n",
        "  total: 234 complex types, 89 arrays, 91 enumerations, 0 text types\n",
    };
    for (const char* line : lines) EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(HostContracts, WithoutAUnitListsEveryUnit) {
    const Outcome r = contracts({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(r.out, "unit WSCargas\n")) << r.out;
}

TEST(HostContracts, RefusalsAreClearMessagesWithAnExitCode) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"Nenhuma"}, "unknown contract unit Nenhuma; the units are: WSIntegracaoRavex WSIntegracaoSafeTrace"},
        {{"WSCargas", "WSCargas"}, "contracts takes at most one unit"},
    };
    for (const Case& c : cases) {
        const Outcome r = contracts(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        EXPECT_EQ(r.out, "");
    }
}
