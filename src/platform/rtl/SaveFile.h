#pragma once
// A file that appears whole or not at all. The bytes go to a new file beside
// the target (same folder, so the same disk); it is flushed to disk and
// renamed over the target only once every write and the close succeeded. A
// failure, a full disk or a process killed halfway leave the target as it
// was; the new file is removed on failure (a killed process may leave it
// beside the target as ".<name>.XXXXXX"). A link at the target is replaced,
// never followed. A target that is a device or a pipe (/dev/stdout,
// /dev/full) cannot be replaced: it is written in place, each write checked.
//
//     rtl::SaveFile file(path);
//     file.Write(bytes);
//     file.Commit();   // or the destructor removes the new file
//
// Every failure is an EFCreateError that names the target and the cause.
#include <string>
#include <string_view>

namespace rtl {

class SaveFile {
public:
    // Creates the new file; `mode` is the rights of a new target (less the
    // process's umask); an existing target's rights are kept.
    explicit SaveFile(std::string path, unsigned mode = 0666);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void Write(std::string_view bytes);
    // Flushes the written bytes to disk and closes the new file: it is then
    // complete, and only the rename is left to Commit.
    void Flush();
    // Flushes (when not done yet) and renames the new file over the target.
    void Commit();

    const std::string& Path() const { return path_; }
    // Where the bytes go: the new file, or the target written in place. A
    // library that writes a file by its name writes this one, before Commit.
    const std::string& WritingPath() const { return writing_; }
    // The target is a device or a pipe, written in place.
    bool InPlace() const { return inPlace_; }

private:
    [[noreturn]] void Fail(const std::string& what, int error);

    std::string path_;
    std::string writing_;
    int fd_ = -1;
    bool inPlace_ = false;  // a device or a pipe
    bool done_ = false;
};

// The bytes as the whole content of `path`, through SaveFile.
void SaveBytesToFile(const std::string& path, std::string_view bytes, unsigned mode = 0666);

}  // namespace rtl
