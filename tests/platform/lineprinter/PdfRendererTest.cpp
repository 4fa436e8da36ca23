#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

#include "platform/lineprinter/LinePrinter.h"
#include "platform/lineprinter/PdfRenderer.h"
#include "support/FileSizeLimit.h"

using namespace lineprinter;

namespace {

std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
    return out;
}

// Page size in points of the first page, as pdfinfo reports it.
std::pair<double, double> pageSize(const std::string& pdf) {
    const std::string info = run("pdfinfo '" + pdf + "'");
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) return {0, 0};
    return {std::stod(m[1]), std::stod(m[2])};
}

int pageCount(const std::string& pdf) {
    std::smatch m;
    const std::string info = run("pdfinfo '" + pdf + "'");
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}

}  // namespace

TEST(PdfRenderer, WritesEveryPageReadableAndSizedToThePageSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pdf = QDir(dir.path()).filePath("report.pdf").toStdString();

    LinePrinter p;
    p.TamanhoQteLinhas = 44;
    p.TamanhoQteColunas = 136;
    p.FonteTamanhoPadrao = Pitch::S17cpp;
    p.open();
    p.ImpF(15, 4, "PICANHA BOVINA CONGELADA", 64);
    p.ImpF(15, 72, "1.234,567", 64);
    p.ImpF(35, 94, "17", 16);
    p.NovaPagina();
    p.ImpF(15, 4, "CONTRA FILE", 64);
    p.close();
    writePdf(p.report(), pdf);

    EXPECT_EQ(pageCount(pdf), 2);
    // 136 columns at 17 characters per inch and 44 lines at six per inch,
    // plus a quarter inch of paper on each side
    const auto [w, h] = pageSize(pdf);
    EXPECT_NEAR(w, 136 * 72.0 / 17 + 36, 1.0);
    EXPECT_NEAR(h, 44 * 12.0 + 36, 1.0);

    const std::string page1 = run("pdftotext -f 1 -l 1 -layout '" + pdf + "' -");
    EXPECT_NE(page1.find("PICANHA BOVINA CONGELADA"), std::string::npos) << page1;
    EXPECT_NE(page1.find("1.234,567"), std::string::npos) << page1;
    EXPECT_NE(page1.find("17"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("CONTRA FILE"), std::string::npos);
    const std::string page2 = run("pdftotext -f 2 -l 2 -layout '" + pdf + "' -");
    EXPECT_NE(page2.find("CONTRA FILE"), std::string::npos) << page2;
}

TEST(PdfRenderer, WidensAndLengthensThePageForPrintsPastItsSettings) {
    QTemporaryDir dir;
    const std::string pdf = QDir(dir.path()).filePath("wide.pdf").toStdString();
    LinePrinter p;
    p.TamanhoQteLinhas = 50;
    p.TamanhoQteColunas = 92;
    p.margemEsquerda = 3;
    p.open();
    p.ImpF(60, 92, "0123456789", 64 /* 17 cpi on a 10 cpi page */);
    p.ImpF(1, 1, "ABCDEFGHIJ", 16 /* 10 cpi */);
    p.close();
    writePdf(p.report(), pdf);

    const auto [w, h] = pageSize(pdf);
    const double columns = 3 + 91 + 10 * 10.0 / 17;  // margin, columns before 92, the text
    EXPECT_NEAR(w, std::ceil(columns) * 7.2 + 36, 1.0);
    EXPECT_NEAR(h, 60 * 12.0 + 36, 1.0);
    const std::string text = run("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("0123456789"), std::string::npos) << text;
    EXPECT_NE(text.find("ABCDEFGHIJ"), std::string::npos) << text;
}

TEST(PdfRenderer, AFullDiskIsAnErrorAndLeavesTheEarlierFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("guia.pdf").toStdString();
    { std::ofstream(path, std::ios::binary) << "%PDF-1.4 anterior"; }
    LinePrinter p;
    p.open();
    for (int line = 1; line <= 60; ++line) p.Imp(line, 1, "CONTRA FILE BOVINO RESFRIADO " + std::to_string(line));
    p.close();
    {
        testsupport::FileSizeLimit fullDisk(4096);
        EXPECT_THROW(writePdf(p.report(), path), std::runtime_error);
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 anterior");
}

TEST(PdfRenderer, RefusesAPathItCannotWrite) {
    LinePrinter p;
    p.open();
    p.close();
    EXPECT_THROW(writePdf(p.report(), "/nonexistent-folder/x.pdf"), std::runtime_error);
}
