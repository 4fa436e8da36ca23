/*
 * Turns an exception into the text the host shows, cutting database errors to their first line
 * unless a process-wide switch is on.
 */
#include "host/FailureText.h"

#include "host/HostSession.h"
#include "platform/rtl/Exceptions.h"

namespace host {

namespace {
bool showStatements = false;
}  // namespace

void ShowStatements(bool show) { showStatements = show; }

std::string FailureText(const std::exception& e) {
    if (!showStatements && dynamic_cast<const rtl::EDatabaseError*>(&e)) return FirstLine(e.what());
    return e.what();
}

}  // namespace host
