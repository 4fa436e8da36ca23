#pragma once
// A folder of one run's own under the system's temporary folder ($TMPDIR,
// else /tmp), for the files it writes on the way: made exclusively (a new
// name that no other run can hold, rights for the user alone) and removed
// with everything in it when the object goes. Names built from data and the
// clock stay the run's own inside it.
//
//     rtl::TemporaryFolder folder("vorla-slips", rtl::TemporaryFolder::Scope::Process);
//     ... rtl::TempPath() is folder.Path() until folder goes ...
#include <string>

namespace rtl {

class TemporaryFolder {
public:
    enum class Scope {
        Own,      // only who holds the object writes there
        Process,  // also the process's temporary folder (TempPath) while it lives
    };
    // "<system temporary folder>/<prefix>-XXXXXX"; raises EFCreateError when
    // it cannot be made.
    explicit TemporaryFolder(const std::string& prefix, Scope scope = Scope::Own);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    const TemporaryFolder* before_ = nullptr;  // the process's folder before this one
    bool processWide_ = false;
};

// The system's temporary folder: $TMPDIR, else /tmp.
std::string SystemTempPath();
// Where code that asks for "the temporary folder" writes: the folder of the
// latest TemporaryFolder of Scope::Process still alive, else SystemTempPath().
std::string TempPath();

}  // namespace rtl
