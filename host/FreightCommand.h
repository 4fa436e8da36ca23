#pragma once
// vorla-host freight [--modeless] [--screenshot FILE]: opens the
// freight-closing list through its export, modally unless asked otherwise;
// with --screenshot the list is drawn into FILE (PNG) once it shows, after
// its first search, and closed again. A screenshot run answers the module's
// other modal windows itself (their text goes to stderr) and then fails.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct FreightRequest {
    bool modeless = false;
    std::string screenshot;
};

std::optional<FreightRequest> ParseFreightArgs(const std::vector<std::string>& args, std::string& error);

// Calls the export and waits until the list is closed. Returns the program's
// exit code: 0 done, 1 the screenshot could not be written or a window of
// the module had to be answered.
int RunFreight(const FreightRequest& request, const std::function<void*(const char*)>& symbol);

}  // namespace host
