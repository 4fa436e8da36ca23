// Files that appear whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SaveFile.h"
#include "support/FileSizeLimit.h"

namespace {

using rtl::EFCreateError;
using rtl::SaveBytesToFile;
using rtl::SaveFile;

// Binary mode keeps CR and LF as they are. A file that can't be opened reads as an empty string,
// so a check for empty content needs Names beside it to show that the file exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line runs.
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The names in a folder, hidden ones too.
std::set<std::string> Names(const QTemporaryDir& dir) {
    // A set, because directory order is unspecified. Tests compare it whole, so a leftover working
    // file under any name makes them fail.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        names.insert(e.path().filename().string());
    return names;
}

// Uses lstat, so a link is judged itself and not through its target. The failure value 010000 lies
// just above the 07777 mask and can't equal real rights.
unsigned Rights(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 010000;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a descriptor is open on.
std::string OpenOn(int fd) { return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).string(); }

// SaveFile's flushes and renames, seen (and made to fail) by the test while
// it lives; the real calls come back at its end.
class SeenCalls {
public:
    // Copies the current calls before replacing them, since the hooks forward to that copy and the
    // destructor restores it. The hooks capture this, so the object must outlive the SaveFile
    // objects that use them; declare it first.
    SeenCalls() : before_(rtl::SaveFileSystemCalls()) {
        rtl::SaveFileSystemCalls().sync = [this](int fd) {
            calls.push_back("sync " + OpenOn(fd));
            return before_.sync(fd);
        };
        rtl::SaveFileSystemCalls().rename = [this](const char* from, const char* to) {
            // Recorded before the failure check, so a rename that is made to fail is listed too.
            calls.push_back(std::string("rename ") + from + " -> " + to);
            if (renameFails) {
                // Fails the way the system call does, with -1 and errno, because the caller builds
                // its message from errno.
                errno = renameFails;
                return -1;
            }
            return before_.rename(from, to);
        };
    }
    ~SeenCalls() { rtl::SaveFileSystemCalls() = before_; }
    // A copy would restore the calls a second time on destruction, while the hooks still pointed
    // at the first object.
    SeenCalls(const SeenCalls&) = delete;
    SeenCalls& operator=(const SeenCalls&) = delete;

    std::vector<std::string> calls;
    int renameFails = 0;  // the errno of every rename; 0: they go through

private:
    rtl::SaveFileCalls before_;
};

TEST(SaveFile, ReplacesTheTargetWholeKeepingItsRights) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    SaveBytesToFile(path, "primeira");
    EXPECT_EQ(Read(path), "primeira");
    ::chmod(path.c_str(), 0640);
    // The file now has rights 0640, set after the first save; the new content must arrive with
    // them and not with those of a fresh file.
    SaveBytesToFile(path, std::string(100000, 'x'));
    EXPECT_EQ(Read(path), std::string(100000, 'x'));
    EXPECT_EQ(Rights(path), 0640u);
    // Saving nothing must leave an empty file, not the earlier content; Names below shows that the
    // file is still there.
    SaveBytesToFile(path, "");
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(Names(dir), std::set<std::string>{"remessa.txt"});
}

TEST(SaveFile, AFullDiskLeavesTheEarlierFileByteForByte) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    const std::string earlier = "01REMESSA01COBRANCA anterior\r\n";
    Put(path, earlier);
    // Declared outside the block so it can be checked once the limit object is gone. It stays
    // empty if nothing is thrown, which fails the check on the path.
    std::string message;
    {
        // The 64 KiB written below pass the 4096-byte limit, so the save fails part way with the
        // system's "File too large".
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
    // The table above only builds path strings, so the folder can be created here, as long as it
    // exists before the loop. With it, sub/ fails as a directory and not as a missing one.
    std::filesystem::create_directory(dir.filePath("sub").toStdString());
    for (const Case& c : cases) {
        try {
            SaveBytesToFile(c.path, "bytes");
            // Reached only when no exception came; it records a failure and lets the loop go on to
            // the next path.
            ADD_FAILURE() << c.path << " was written";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(Has(e.what(), "\"" + c.path + "\"") && Has(e.what(), c.cause)) << e.what();
        }
    }
    // Only the folder made by the test remains, so the refused saves left no working file behind.
    EXPECT_EQ(Names(dir), std::set<std::string>{"sub"});
}

TEST(SaveFile, TheTargetChangesOnlyWhenTheNewFileIsCommitted) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("relatorio.pdf").toStdString();
    Put(path, "antigo");
    {
        // The block ends without Commit, so the destructor has to remove the working file, and the
        // checks after it see the result.
        SaveFile abandoned(path);
        abandoned.Write("meio arquivo");
        // the writer fails or returns early: no Commit
    }
    EXPECT_EQ(Read(path), "antigo");
    EXPECT_EQ(Names(dir), std::set<std::string>{"relatorio.pdf"});

    SaveFile file(path);
    file.Write("novo ");
    file.Write("inteiro");
    // Pushes the bytes written so far to the working file, so the test can read them there while
    // the target still holds the old text.
    file.Flush();
    EXPECT_EQ(Read(path), "antigo");
    EXPECT_EQ(Read(file.WritingPath()), "novo inteiro");
    // A rename can't cross file systems, so the working file has to sit in the target's own
    // folder.
    EXPECT_EQ(std::filesystem::path(file.WritingPath()).parent_path(), std::filesystem::path(path).parent_path());
    file.Commit();
    EXPECT_EQ(Read(path), "novo inteiro");
    // The object is still alive here, so it is Commit, not the destructor, that leaves just the
    // target's name.
    EXPECT_EQ(Names(dir), std::set<std::string>{"relatorio.pdf"});
}

TEST(SaveFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    QTemporaryDir dir;
    const std::string other = dir.filePath("outro.txt").toStdString();
    const std::string link = dir.filePath("saida.txt").toStdString();
    Put(other, "de outro");
    std::filesystem::create_symlink(other, link);
    // Writing through the link would change the other file; the rename replaces the link itself.
    SaveBytesToFile(link, "novo");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(link), "novo");
    EXPECT_EQ(Read(other), "de outro");
}

// The new file's bytes are on disk before it takes the target's name, and
// the folder that holds the name after: a power loss at any moment leaves
// the earlier file or the whole new one.
TEST(SaveFile, TheFileIsFlushedBeforeItsRenameAndTheFolderAfter) {
    QTemporaryDir dir;
    // The paths read from /proc/self/fd have their links resolved, so the folder must be resolved
    // too or the comparison below fails where the temporary directory is reached through a link.
    const std::string folder = std::filesystem::canonical(dir.path().toStdString()).string();
    const std::string path = folder + "/remessa.rem";
    SeenCalls seen;
    SaveFile file(path);
    // Taken before Commit, which renames this path away.
    const std::string writing = file.WritingPath();
    file.Write("registro");
    file.Commit();
    EXPECT_EQ(seen.calls,
              (std::vector<std::string>{"sync " + writing, "rename " + writing + " -> " + path, "sync " + folder}));
    EXPECT_EQ(Read(path), "registro");
}

TEST(SaveFile, AFailingRenameNamesTheTargetAndLeavesNoNewFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("boleto.pdf").toStdString();
    Put(path, "anterior");
    SeenCalls seen;
    // EXDEV is the error for a rename between file systems. It is set outside the loop, so both
    // kinds of commit meet it.
    seen.renameFails = EXDEV;
    for (const bool undoable : {false, true}) {
        try {
            // Built inside the try block, so its destructor has run before the handler starts and
            // the folder check sees what it left behind.
            SaveFile file(path);
            file.Write("novo");
            undoable ? file.CommitUndoable() : file.Commit();
            ADD_FAILURE() << "committed";
        } catch (const EFCreateError& e) {
            EXPECT_TRUE(Has(e.what(), "\"" + path + "\"") && Has(e.what(), std::strerror(EXDEV))) << e.what();
        }
        EXPECT_EQ(Read(path), "anterior") << undoable;
        EXPECT_EQ(Names(dir), std::set<std::string>{"boleto.pdf"}) << undoable;
    }
}

TEST(SaveFile, ALinkAtTheTargetIsReplacedByAFileOfTheDefaultRights) {
    QTemporaryDir dir;
    const std::string other = dir.filePath("outro.sh").toStdString();
    const std::string link = dir.filePath("saida.txt").toStdString();
    Put(other, "de outro");
    ::chmod(other.c_str(), 0755);
    std::filesystem::create_symlink(other, link);
    // The umask belongs to the whole process, so it is pinned only around the save. With 022, a
    // file created with 0666 ends up as 0644, which differs from the linked file's 0755.
    const mode_t umaskBefore = ::umask(022);
    SaveBytesToFile(link, "novo");
    ::umask(umaskBefore);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Rights(link), 0644u) << "the rights of a new file, not the linked file's";
    EXPECT_EQ(Rights(other), 0755u);
}

// A commit taken back puts the earlier file back as it was, or removes the
// new one when there was none; one that is kept drops the earlier file.
TEST(SaveFile, ACommitCanBeTakenBackOrKept) {
    struct Case {
        const char* name;
        const char* earlier;  // nullptr: no file before
        bool undo;
        const char* after;  // nullptr: no file after
    };
    const Case cases[] = {
        {"earlier file, undone", "certificado 1", true, "certificado 1"},
        {"earlier file, kept", "certificado 1", false, "certificado 2"},
        {"no file before, undone", nullptr, true, nullptr},
        {"no file before, kept", nullptr, false, "certificado 2"},
    };
    // Each case gets its own folder, so no file from one case can pass for the earlier file of
    // another.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("cert.txt").toStdString();
        if (c.earlier) {
            Put(path, c.earlier);
            ::chmod(path.c_str(), 0640);
        }
        {
            // Lives in its own block, so the folder is listed only after the destructor has run
            // too.
            SaveFile file(path);
            file.Write("certificado 2");
            file.CommitUndoable();
            EXPECT_EQ(Read(path), "certificado 2") << c.name << ": the new file has its name before Keep or Undo";
            c.undo ? file.Undo() : file.Keep();
            file.Undo();  // once decided, the commit stays as it is
        }
        if (c.after) {
            EXPECT_EQ(Read(path), c.after) << c.name;
            EXPECT_EQ(Names(dir), std::set<std::string>{"cert.txt"}) << c.name;
            if (c.earlier) {
                // Holds on both branches: the file put back has its own rights, and a kept one has
                // taken over those of the file it replaced.
                EXPECT_EQ(Rights(path), 0640u) << c.name;
            }
        } else {
            // An empty folder shows that neither the new file nor a working copy survives the
            // undo.
            EXPECT_EQ(Names(dir), std::set<std::string>{}) << c.name;
        }
    }
}

// A rename onto a device path would put a regular file where the device was. Here the bytes go
// straight to the target, WritingPath is the target itself, and the final stat confirms that it is
// still a character device.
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
