/*
 * Runs a Python script kept beside this source and parses its output, one JSON value per line: the
 * first becomes the header, the rest cells.
 */
#include "support/SheetReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

SheetReadBack ReadSheetWithXlrd(const std::string& path, bool summary) {
    QProcess p;
    QStringList args{QFileInfo(__FILE__).dir().filePath("read_sheet.py"), QString::fromStdString(path)};
    if (summary) args << "--summary";
    p.start("/usr/bin/python3", args);
    // EXPECT_TRUE records a failure without returning, so parsing still goes on.
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    SheetReadBack out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        // Splitting leaves an empty piece after the final newline, which parse would reject.
        if (line.trimmed().isEmpty()) continue;
        auto j = nlohmann::json::parse(line.toStdString());
        if (out.header.is_null()) out.header = j;
        else out.cells.push_back(j);
    }
    return out;
}

}  // namespace testsupport
