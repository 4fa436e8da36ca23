// Every print export the host knows prints its document through
// vorla-host print on the demo data, as the clerk would read the PDF.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "host/ModuleExports.h"
#include "support/PdfTools.h"
#include "support/ProgramRun.h"

namespace {

using host::ExportKind;
using host::kModuleExports;

bool printsAForm(const host::KnownExport& e) {
    return e.kind == ExportKind::CertificateForm || e.kind == ExportKind::StandaloneForm;
}

std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += "\n  " + n;
    return text;
}

// The sample items file and the description of its first item.
const std::string kItems = testsupport::sourceDir() + "/host/samples/itens_avulsos.txt";

std::string firstItem() {
    std::ifstream in(kItems);
    std::string line;
    std::getline(in, line);
    return line.substr(0, line.find(';'));
}

}  // namespace

TEST(EveryExport, TheHostKnowsOneExportPerDocumentOfTheModule) {
    std::vector<std::string> names;
    for (const auto& e : kModuleExports)
        if (printsAForm(e)) names.emplace_back(e.name);
    EXPECT_EQ(names.size(), 38u) << join(names);
}

// The full truck (order 4) as a certificate or a guide, by the export's
// name; the stand-alone pair from the sample items. The Ubatem guide never
// breaks its page: the truck's rows leave its observation no room, which
// the module would first ask about, so it prints order 1. An export that the
// module lacks, refuses or prints without its first row is named.
TEST(EveryExport, PrintsItsDocumentOnTheDemoData) {
    QTemporaryDir dir;
    const auto env = testsupport::IsolatedEnvironment(dir.path());
    const QStringList data{"--data", dir.filePath("db")};

    const testsupport::ProgramRun info = testsupport::RunProgram("vorla-host", data + QStringList{"info"}, env);
    ASSERT_EQ(info.exitCode, 0) << info.err;

    std::vector<std::string> notListed, notPrinted;
    for (const auto& e : kModuleExports) {
        if (!printsAForm(e)) continue;
        const std::string name = e.name;
        if (info.out.find("  " + name + "\n") == std::string::npos) notListed.push_back(name);

        const QString pdf = dir.filePath(QString::fromStdString(name) + ".pdf");
        QStringList args = data + QStringList{"print", QString::fromStdString(name), "--out", pdf};
        std::string firstRow = "ACEM BOVINO RESFRIADO";
        if (e.kind == ExportKind::StandaloneForm) {
            args << "--items" << QString::fromStdString(kItems);
            firstRow = firstItem();
        } else {
            const bool guide = name.find("guia") != std::string::npos || name.find("Guia") != std::string::npos;
            const bool umaPagina = name == "ex_impressao_guia_transito_ubatem";
            if (umaPagina) firstRow = "CONTRA FILE BOVINO RESFRIADO";
            args << "--orders" << (umaPagina ? "1" : "4") << "--certificate"
                 << "801"
                 << "--kind" << (guide ? "guia" : "certificado");
        }
        const testsupport::ProgramRun r = testsupport::RunProgram("vorla-host", args, env);
        if (r.exitCode != 0) {
            notPrinted.push_back(name + ": exit " + std::to_string(r.exitCode) + ", " +
                                 r.err.substr(0, r.err.find('\n')));
            continue;
        }
        const std::string text = testsupport::PdfToText(pdf.toStdString());
        if (text.find(firstRow) == std::string::npos) notPrinted.push_back(name + ": no \"" + firstRow + "\"");
    }
    EXPECT_TRUE(notListed.empty()) << "vorla-host info does not list:" << join(notListed);
    EXPECT_TRUE(notPrinted.empty()) << "these exports do not print their document:" << join(notPrinted);
}
