#pragma once
// A file that appears whole or not at all. The bytes go to a new file beside
// the target (same folder, so the same disk); it is flushed to disk and
// renamed over the target only once every write and the close succeeded, and
// the folder is flushed after the rename, so that the new name survives a
// power loss. A failure, a full disk or a process killed halfway leave the
// target as it was; the new file is removed on failure (a killed process may
// leave it beside the target as ".<name>.XXXXXX"). A link at the target is
// replaced, never followed. A target that is a device or a pipe (/dev/stdout,
// /dev/full) cannot be replaced: it is written in place, each write checked.
//
//     rtl::SaveFile file(path);
//     file.Write(bytes);
//     file.Commit();   // or the destructor removes the new file
//
// Every failure is an EFCreateError that names the target and the cause.
#include <sys/types.h>

#include <functional>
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

    // A Commit that can be taken back while other work that belongs with
    // the file is finished: the earlier target stays beside it under a
    // second name until Keep() drops that name, or Undo() puts the earlier
    // target back (and removes the new file when there was none). Without
    // either, the destructor keeps the new file. A device or a pipe cannot
    // be taken back: Undo() changes nothing there.
    void CommitUndoable();
    void Keep();
    void Undo();

    const std::string& Path() const { return path_; }
    // Where the bytes go: the new file, or the target written in place. A
    // library that writes a file by its name writes this one, before Commit.
    const std::string& WritingPath() const { return writing_; }
    // The target is a device or a pipe, written in place.
    bool InPlace() const { return inPlace_; }

private:
    [[noreturn]] void Fail(const std::string& what, int error);
    void SyncFolder();

    std::string path_;
    std::string writing_;
    std::string earlier_;  // the earlier target's second name while the commit can be taken back
    int fd_ = -1;
    bool inPlace_ = false;  // a device or a pipe
    bool done_ = false;
    bool renamed_ = false;   // the new file has the target's name
    bool undoable_ = false;  // committed, neither kept nor undone yet
    dev_t device_ = 0;       // the new file, to know it again at Undo
    ino_t inode_ = 0;
};

// The bytes as the whole content of `path`, through SaveFile.
void SaveBytesToFile(const std::string& path, std::string_view bytes, unsigned mode = 0666);

// The system calls that make a written file last and give it its name. A
// test replaces them to see the order of the flushes and the rename, or to
// make one of them fail; each returns 0, or -1 with errno set.
struct SaveFileCalls {
    std::function<int(int fd)> sync;
    std::function<int(const char* from, const char* to)> rename;
};
// The calls in use (fsync(2) and rename(2) unless a test set others).
SaveFileCalls& SaveFileSystemCalls();

// Creates a new, empty file beside `target`, under a hidden name of its own
// (".<name>.XXXXXX") taken exclusively, with `mode` less the umask, for a
// writer that gives it the target's name when complete. Returns its
// descriptor and sets `name`, or -1 with errno set.
int CreateBeside(const std::string& target, unsigned mode, std::string& name);
// Flushes a file, or a folder's entries, to disk through the calls in use;
// a file system that cannot flush a folder (EINVAL) keeps its entries anyway.
// Returns 0, or -1 with errno set.
int SyncToDisk(const std::string& path, bool folder);

}  // namespace rtl
