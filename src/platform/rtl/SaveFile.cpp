#include "platform/rtl/SaveFile.h"

#include "platform/rtl/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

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

}  // namespace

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
    // The name's head keeps the new file's name within the folder's limits.
    const std::string head = Folder(path_) + "/." + Name(path_).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        writing_ = head + Suffix();
        fd_ = ::open(writing_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     static_cast<mode_t>(mode & 0777));
        if (fd_ < 0 && errno != EEXIST) Fail("Cannot create file", errno);
    }
    if (fd_ < 0) Fail("Cannot create file", EEXIST);
    if (keepMode && ::fchmod(fd_, own.st_mode & 07777) != 0) Fail("Cannot create file", errno);
}

SaveFile::~SaveFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!done_ && !inPlace_ && !writing_.empty()) ::unlink(writing_.c_str());
}

void SaveFile::Fail(const std::string& what, int error) {
    const std::string cause = std::strerror(error);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!inPlace_ && !writing_.empty()) ::unlink(writing_.c_str());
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
    if (::fsync(fd_) != 0 && !(inPlace_ && (errno == EINVAL || errno == EROFS))) Fail("Cannot write file", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("Cannot write file", errno);
}

void SaveFile::Commit() {
    Flush();
    if (!inPlace_ && ::rename(writing_.c_str(), path_.c_str()) != 0) Fail("Cannot write file", errno);
    done_ = true;
}

void SaveBytesToFile(const std::string& path, std::string_view bytes, unsigned mode) {
    SaveFile file(path, mode);
    file.Write(bytes);
    file.Commit();
}

}  // namespace rtl
