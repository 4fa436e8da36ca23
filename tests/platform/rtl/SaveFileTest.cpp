// Files that appear whole or not at all.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
#include "support/FileSizeLimit.h"

namespace {

using rtl::EFCreateError;
using rtl::SaveBytesToFile;
using rtl::SaveFile;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The names in a folder, hidden ones too.
std::set<std::string> Names(const QTemporaryDir& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        names.insert(e.path().filename().string());
    return names;
}

unsigned Rights(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 010000;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SaveFile, ReplacesTheTargetWholeKeepingItsRights) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    SaveBytesToFile(path, "primeira");
    EXPECT_EQ(Read(path), "primeira");
    ::chmod(path.c_str(), 0640);
    SaveBytesToFile(path, std::string(100000, 'x'));
    EXPECT_EQ(Read(path), std::string(100000, 'x'));
    EXPECT_EQ(Rights(path), 0640u);
    SaveBytesToFile(path, "");
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Names(dir), std::set<std::string>{"remessa.txt"});
}

TEST(SaveFile, AFullDiskLeavesTheEarlierFileByteForByte) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    const std::string earlier = "01REMESSA01COBRANCA anterior\r\n";
    Put(path, earlier);
    std::string message;
    {
        testsupport::FileSizeLimit fullDisk(4096);
        try {
            SaveBytesToFile(path, std::string(64 * 1024, 'n'));
        } catch (const EFCreateError& e) {
            message = e.what();
        }
    }
    EXPECT_TRUE(Has(message, path) && Has(message, "File too large")) << message;
    EXPECT_EQ(Read(path), earlier);
    EXPECT_EQ(Names(dir), std::set<std::string>{"remessa.txt"});
}

TEST(SaveFile, RefusesATargetItCannotWrite) {
    QTemporaryDir dir;
    const struct Case {
        std::string path;
        const char* cause;
    } cases[] = {
        {dir.filePath("no/such/folder/x.pdf").toStdString(), "No such file or directory"},
        {dir.path().toStdString(), "Is a directory"},
        {dir.filePath("sub/").toStdString(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    std::filesystem::create_directory(dir.filePath("sub").toStdString());
    for (const Case& c : cases) {
        try {
            SaveBytesToFile(c.path, "bytes");
            ADD_FAILURE() << c.path << " was written";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(Has(e.what(), "\"" + c.path + "\"") && Has(e.what(), c.cause)) << e.what();
        }
    }
    EXPECT_EQ(Names(dir), std::set<std::string>{"sub"});
}

TEST(SaveFile, TheTargetChangesOnlyWhenTheNewFileIsCommitted) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("relatorio.pdf").toStdString();
    Put(path, "antigo");
    {
        SaveFile abandoned(path);
        abandoned.Write("meio arquivo");
        // the writer fails or returns early: no Commit
    }
    EXPECT_EQ(Read(path), "antigo");
    EXPECT_EQ(Names(dir), std::set<std::string>{"relatorio.pdf"});

    SaveFile file(path);
    file.Write("novo ");
    file.Write("inteiro");
    file.Flush();
    EXPECT_EQ(Read(path), "antigo");
    EXPECT_EQ(Read(file.WritingPath()), "novo inteiro");
    EXPECT_EQ(std::filesystem::path(file.WritingPath()).parent_path(), std::filesystem::path(path).parent_path());
    file.Commit();
    EXPECT_EQ(Read(path), "novo inteiro");
    EXPECT_EQ(Names(dir), std::set<std::string>{"relatorio.pdf"});
}

TEST(SaveFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    QTemporaryDir dir;
    const std::string other = dir.filePath("outro.txt").toStdString();
    const std::string link = dir.filePath("saida.txt").toStdString();
    Put(other, "de outro");
    std::filesystem::create_symlink(other, link);
    SaveBytesToFile(link, "novo");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(link), "novo");
    EXPECT_EQ(Read(other), "de outro");
}

TEST(SaveFile, WritesADeviceInPlace) {
    SaveFile file("/dev/null");
    EXPECT_TRUE(file.InPlace());
    EXPECT_EQ(file.WritingPath(), "/dev/null");
    file.Write("nada");
    file.Commit();
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
