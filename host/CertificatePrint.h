#pragma once
// vorla-host print: fills a certificate form for the chosen orders, or the
// stand-alone form with typed items, the way the host application does, hands
// it to a print export of the module and writes the printed pages as PDF or
// as a text dump.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/FormSettings.h"

struct sqlite3;

namespace host {

struct PrintRequest {
    std::string exportName;
    std::vector<long long> orders;
    int certificate = 1;  // number of the certificate or guide
    bool certificateGiven = false;
    bool guide = false;                 // the radio group's "Guia de Trânsito"
    std::string out;                    // .pdf, or any other name for the text dump
    std::vector<FormSetting> settings;  // --set NAME=VALUE, applied in order after the form is prepared
    bool standalone = false;            // the export prints the stand-alone form
    std::string items;                  // its items file
};

// Parses "EXPORT --orders 1,2 [--certificate N] [--kind certificado|guia] [--set NAME=VALUE]... --out FILE",
// or for an export of the stand-alone form "EXPORT --items FILE [--set NAME=VALUE]... --out FILE".
std::optional<PrintRequest> ParsePrintArgs(const std::vector<std::string>& args, std::string& error);

// Prints through the loaded module, whose exports `symbol` finds, on the
// host's open connection that the module was given. Returns the program's
// exit code: 0 printed, 1 refused or failed, 2 an order of the list does not
// exist (told on stderr).
int RunPrint(const PrintRequest& request, const std::function<void*(const char*)>& symbol, sqlite3* connection);

}  // namespace host
