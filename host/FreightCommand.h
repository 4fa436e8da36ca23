#pragma once
// vorla-host freight [--modeless] [--status pending|closed|all] [--from DAY]
//                    [--to DAY] [--carrier CODE] [--select ROMANEIO|trip:ID]
//                    [--press NAME]... [--screenshot FILE]
// Opens the freight-closing list through its export, modally unless asked
// otherwise. Once the list shows (after its first search) the host sets the
// filter and searches again, makes a row the current one and presses the
// named buttons, menu items or tabs, in order, each on the window on top and
// each after what the one before opened. With --screenshot the window then
// on top is drawn into FILE (PNG), over the windows the presses opened
// below it, and every window is closed again, edits left unsaved; a
// screenshot run answers the module's other modal windows
// itself (their text goes to stderr) and then fails, unless a press brought
// them up and none of them reported an error.
#include <QDate>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct FreightRequest {
    bool modeless = false;
    std::string screenshot;
    std::string status;         // "pending", "closed" or "all"; empty: as the list comes
    std::optional<QDate> from;  // the period's first and last days; none: as the list comes
    std::optional<QDate> to;
    std::string carrier;  // a carrier's code; empty: as the list comes
    std::string select;   // a romaneio's number, or "trip:" and a carrier trip's id
    std::vector<std::string> presses;
};

std::optional<FreightRequest> ParseFreightArgs(const std::vector<std::string>& args, std::string& error);

// A day of the period: a date (dd/mm/yyyy or yyyy-mm-dd) or -N, N days before today.
std::optional<QDate> ParseDay(const std::string& text, const QDate& today);

// Calls the export and waits until the list is closed. Returns the program's
// exit code: 0 done, 1 a step could not be done, the screenshot could not be
// written or a window of the module had to be answered.
int RunFreight(const FreightRequest& request, const std::function<void*(const char*)>& symbol);

}  // namespace host
