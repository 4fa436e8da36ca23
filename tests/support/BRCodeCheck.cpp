/*
 * Writes the payloads to a temporary file, one per line, runs the Python checker once over that
 * file and turns each line it prints into one result, matched to its payload by position.
 */
#include "support/BRCodeCheck.h"

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "support/PdfTools.h"
#include "support/TestPaths.h"

namespace testsupport {

std::vector<BRCodeLido> LerBRCodes(const std::vector<std::string>& payloads) {
    QTemporaryDir dir;
    const std::string arquivo = dir.filePath("payloads.txt").toStdString();
    {
        std::ofstream out(arquivo, std::ios::binary);
        for (const auto& p : payloads) out << p << "\n";
    }
    const std::string script = sourceDir() + "/tests/support/brcode_check.py";
    std::istringstream linhas(RunCommand("/usr/bin/python3 '" + script + "' '" + arquivo + "' 2>&1"));
    std::vector<BRCodeLido> lidos;
    for (std::string linha; std::getline(linhas, linha);) {
        BRCodeLido l;
        const auto j = nlohmann::json::parse(linha, nullptr, false);
        // The command merges stderr into the output, so a line such as a traceback is kept as the
        // error text.
        if (j.is_discarded()) {
            l.erro = linha;
        } else if (j.contains("error")) {
            l.erro = j["error"].get<std::string>();
        } else {
            l.crcValido = j["crc"].get<bool>();
            l.campos = j["fields"];
        }
        lidos.push_back(std::move(l));
    }
    // Missing answers become errors and surplus lines are cut, so LerBRCode's at(0) finds an
    // entry.
    lidos.resize(payloads.size(), BRCodeLido{false, "no answer from brcode_check.py", {}});
    return lidos;
}

}  // namespace testsupport
