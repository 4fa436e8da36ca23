#include "platform/rtl/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string Name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Six letters or digits that no other writer of the same target is likely to pick.
std::string Suffix() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::mt19937 random(device() ^ (static_cast<unsigned>(::getpid()) << 8) ^ counter++);
    std::string s(6, ' ');
    for (char& c : s) c = kChars[random() % (sizeof kChars - 1)];
    return s;
}

// The hidden name beside the target under which a new file, or the earlier
// target while a commit can be taken back, waits: the name's head keeps it
// within the folder's limits.
std::string Beside(const std::string& path) { return Folder(path) + "/." + Name(path).substr(0, 200) + "."; }

}  // namespace

SaveFileCalls& SaveFileSystemCalls() {
    static SaveFileCalls calls{[](int fd) { return ::fsync(fd); },
                               [](const char* from, const char* to) { return std::rename(from, to); }};
    return calls;
}

int CreateBeside(const std::string& target, unsigned mode, std::string& name) {
    const std::string head = Beside(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = head + Suffix();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              static_cast<mode_t>(mode & 0777));
        if (fd >= 0) {
            name = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int SyncToDisk(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = SaveFileSystemCalls().sync(fd);
    const int error = errno;
    ::close(fd);
    if (synced == 0 || (folder && error == EINVAL)) return 0;
    errno = error;
    return -1;
}

SaveFile::SaveFile(std::string path, unsigned mode) : path_(std::move(path)) {
    if (path_.empty()) Fail("Cannot create file", ENOENT);
    if (path_.back() == '/') Fail("Cannot create file", EISDIR);
    struct stat target {};
    const bool exists = ::stat(path_.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) Fail("Cannot create file", EISDIR);
    if (exists && !S_ISREG(target.st_mode)) {
        // A device or a pipe: nothing to rename over.
        inPlace_ = true;
        writing_ = path_;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) Fail("Cannot create file", errno);
        return;
    }
    // A link at the target is replaced: the rights of what it names do not count.
    struct stat own {};
    const bool keepMode = ::lstat(path_.c_str(), &own) == 0 && S_ISREG(own.st_mode);
    fd_ = CreateBeside(path_, mode, writing_);
    if (fd_ < 0) Fail("Cannot create file", errno);
    if (keepMode && ::fchmod(fd_, own.st_mode & 07777) != 0) Fail("Cannot create file", errno);
}

SaveFile::~SaveFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!done_ && !inPlace_ && !writing_.empty()) ::unlink(writing_.c_str());
    if (undoable_ && !earlier_.empty()) ::unlink(earlier_.c_str());
}

void SaveFile::Fail(const std::string& what, int error) {
    const std::string cause = std::strerror(error);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Once renamed, the new file is the target: its old name is gone.
    if (!inPlace_ && !renamed_ && !writing_.empty()) ::unlink(writing_.c_str());
    writing_.clear();
    done_ = true;
    throw EFCreateError(what + " \"" + path_ + "\". " + cause);
}

void SaveFile::Write(std::string_view bytes) {
    if (done_ || fd_ < 0) Fail("Cannot write file", EBADF);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing on a file is a full disk.
        if (n <= 0) Fail("Cannot write file", n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SaveFile::Flush() {
    if (done_) Fail("Cannot write file", EBADF);
    if (fd_ < 0) return;  // flushed already
    // A pipe or a terminal has nothing to flush to a disk.
    if (SaveFileSystemCalls().sync(fd_) != 0 && !(inPlace_ && (errno == EINVAL || errno == EROFS)))
        Fail("Cannot write file", errno);
    struct stat written {};
    if (::fstat(fd_, &written) == 0) {
        device_ = written.st_dev;
        inode_ = written.st_ino;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("Cannot write file", errno);
}

void SaveFile::SyncFolder() {
    // The rename is an entry of the folder: until the folder is on disk, a
    // power loss may bring back the earlier file, or no file at all.
    if (SyncToDisk(Folder(path_), true) != 0) Fail("Cannot write file", errno);
}

void SaveFile::Commit() {
    Flush();
    if (inPlace_) {
        done_ = true;
        return;
    }
    if (SaveFileSystemCalls().rename(writing_.c_str(), path_.c_str()) != 0) Fail("Cannot write file", errno);
    renamed_ = true;
    done_ = true;
    SyncFolder();
}

void SaveFile::CommitUndoable() {
    Flush();
    if (inPlace_) {
        done_ = true;
        return;
    }
    struct stat target {};
    bool moved = false;  // the earlier target left its name
    if (::lstat(path_.c_str(), &target) == 0) {
        // A second name of the earlier target, made without a byte written.
        // A file system without hard links moves it there instead: the
        // target is then missing for the moment between the two renames.
        const std::string head = Beside(path_);
        for (int attempt = 0; attempt < 100 && earlier_.empty(); ++attempt) {
            std::string name = head + Suffix();
            struct stat taken {};
            if (::link(path_.c_str(), name.c_str()) == 0) {
                earlier_ = std::move(name);
            } else if ((errno == EPERM || errno == EOPNOTSUPP) && ::lstat(name.c_str(), &taken) != 0) {
                if (SaveFileSystemCalls().rename(path_.c_str(), name.c_str()) != 0) Fail("Cannot write file", errno);
                earlier_ = std::move(name);
                moved = true;
            } else if (errno != EEXIST) {
                Fail("Cannot write file", errno);
            }
        }
        if (earlier_.empty()) Fail("Cannot write file", EEXIST);
    }
    if (SaveFileSystemCalls().rename(writing_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        if (moved) SaveFileSystemCalls().rename(earlier_.c_str(), path_.c_str());
        else if (!earlier_.empty()) ::unlink(earlier_.c_str());
        earlier_.clear();
        Fail("Cannot write file", error);
    }
    renamed_ = true;
    done_ = true;
    undoable_ = true;
    SyncFolder();
}

void SaveFile::Keep() {
    if (!undoable_) return;
    undoable_ = false;
    if (!earlier_.empty()) ::unlink(earlier_.c_str());
    earlier_.clear();
}

void SaveFile::Undo() {
    if (!undoable_) return;
    undoable_ = false;
    if (!earlier_.empty()) {
        if (SaveFileSystemCalls().rename(earlier_.c_str(), path_.c_str()) != 0) {
            const std::string cause = std::strerror(errno);
            throw EFCreateError("Cannot put back file \"" + path_ + "\"; the earlier file is \"" + earlier_ + "\". " +
                                cause);
        }
        earlier_.clear();
    } else {
        // Only the file this object wrote, should another have taken the name since.
        struct stat target {};
        if (::lstat(path_.c_str(), &target) == 0 && target.st_dev == device_ && target.st_ino == inode_ &&
            ::unlink(path_.c_str()) != 0)
            Fail("Cannot remove file", errno);
    }
    SyncFolder();
}

void SaveBytesToFile(const std::string& path, std::string_view bytes, unsigned mode) {
    SaveFile file(path, mode);
    file.Write(bytes);
    file.Commit();
}

}  // namespace rtl
