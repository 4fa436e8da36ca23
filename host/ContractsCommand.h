#pragma once
// vorla-host contracts [UNIT]: what the SOAP registries hold after the
// contract units registered, as the module's start-up registers them. The
// host links the contract and registry libraries itself (no export of the
// module reaches them); needs neither a window system nor the database.
#include <string>
#include <vector>

namespace host {

// Runs `contracts` with the arguments after it; returns the exit code (0
// listed, 2 the command line is wrong or the unit unknown).
int RunContracts(const std::vector<std::string>& args);

}  // namespace host
