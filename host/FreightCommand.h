#pragma once
// vorla-host freight [--modeless] [--screenshot FILE]: opens the
// freight-closing list through its export, modally unless asked otherwise;
// with --screenshot the list is drawn into FILE (PNG) once it shows, after
// its first search, and closed again.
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
const char* FreightUsage();

// Calls the export and waits until the list is closed.
int RunFreight(const FreightRequest& request, const std::function<void*(const char*)>& symbol);

}  // namespace host
