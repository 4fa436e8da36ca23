/*
 * Makes a uniquely named folder with mkdtemp and deletes it with its contents on destruction.
 * Process-scope folders chain through processFolder and before_. TempPath answers the path at the
 * head of that chain, else the system's.
 */
#include "platform/rtl/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

const TemporaryFolder* processFolder = nullptr;

}  // namespace

std::string SystemTempPath() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? "/tmp" : base.string();
}

std::string TempPath() { return processFolder ? processFolder->Path() : SystemTempPath(); }

TemporaryFolder::TemporaryFolder(const std::string& prefix, Scope scope) {
    const std::string base = SystemTempPath();
    std::string name = (std::filesystem::path(base) / (prefix + "-XXXXXX")).string();
    // mkdtemp makes a name that was not there, for the user alone.
    if (!::mkdtemp(name.data()))
        throw EFCreateError("Cannot create a temporary folder in \"" + base + "\". " + std::strerror(errno));
    path_ = name;
    if (scope == Scope::Process) {
        processWide_ = true;
        before_ = processFolder;
        processFolder = this;
    }
}

TemporaryFolder::~TemporaryFolder() {
    // Only the folder at the head hands the chain back: with A made and then B, ending B makes
    // TempPath answer A again.
    if (processWide_ && processFolder == this) processFolder = before_;
    std::error_code ec;
    // Taking ec, the call reports a failed removal there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace rtl
