#pragma once
// Opening a file with the program the desktop associates with it. The result
// follows the shell's codes, which the forms turn into messages: a value
// above 32 is success.
#include <string>

namespace ui {

enum ShellResult : int {
    SE_ERR_FNF = 2,  // file not found
    SE_ERR_PNF = 3,  // path not found
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_NOASSOC = 31,  // no program is associated with the file
    SE_OK = 42,
};

class ShellService {
public:
    virtual ~ShellService() = default;
    virtual int OpenDocument(const std::string& path) = 0;
};

ShellService& Shell();
// Installs a service (not owned); nullptr puts the desktop one back.
void SetShellService(ShellService* service);

inline int ShellOpen(const std::string& path) { return Shell().OpenDocument(path); }

}  // namespace ui
