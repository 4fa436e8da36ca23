#pragma once
// vorla-host cnab write|read: bank remittance and return files through the
// boleto engine, which the host links itself (no export of the module reaches
// the engine). Needs neither a window system nor the database.
#include <string>
#include <vector>

namespace host {

// The banks `cnab write` knows, as "341|653|104".
std::string CnabBanks();
std::string CnabUsage();

// Runs `cnab` with the arguments after it; returns the exit code (0 done,
// 1 the engine refused, 2 the command line is wrong) after writing what
// happened to stdout or stderr.
int RunCnab(const std::vector<std::string>& args);

}  // namespace host
