#include "host/Platform.h"

#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>

#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The connection that found the X server answering, kept until Qt has made
// its own: an X server without other clients resets when its last one leaves,
// and turns away the connections that come meanwhile, so that Qt, coming
// right after the probe had gone, could not start and aborted the host.
xcb_connection_t* probe = nullptr;

bool xServerReachable() {
    if (env("DISPLAY").empty()) return false;
    // The connection Qt's xcb platform would make, authorisation included.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = c && xcb_connection_has_error(c) == 0;
    if (ok) {
        ReleaseDisplayProbe();
        probe = c;
    } else if (c) {
        xcb_disconnect(c);
    }
    return ok;
}

bool waylandReachable() {
    const std::string name = env("WAYLAND_DISPLAY");
    if (name.empty()) return false;
    std::filesystem::path socket(name);
    if (socket.is_relative()) {
        const std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        socket = std::filesystem::path(runtime) / socket;
    }
    std::error_code ec;
    if (!std::filesystem::is_socket(socket, ec)) return false;
    // Without Qt's Wayland platform the compositor is of no use to us.
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !platforms.entryList({"libqwayland*.so"}, QDir::Files).isEmpty();
}

}  // namespace

void ReleaseDisplayProbe() {
    if (probe) xcb_disconnect(probe);
    probe = nullptr;
}

bool ChoosePlatform(bool needsWindow, std::string& error) {
    const std::string chosen = env("QT_QPA_PLATFORM");
    if (!chosen.empty()) {
        // Qt's off-screen platforms draw for nobody: a window that waits for
        // a person would wait for ever.
        const std::string name = chosen.substr(0, chosen.find(':'));
        if (needsWindow && (name == "offscreen" || name == "minimal")) {
            error = "the " + name + " platform shows no window (QT_QPA_PLATFORM=" + chosen +
                    "), so this command would wait for ever for a person who cannot see it; draw it into a PNG "
                    "with --screenshot FILE, or run it on a desktop";
            return false;
        }
        return true;
    }
    if (xServerReachable()) return true;
    if (waylandReachable()) {
        // Only Wayland: name it, so that Qt does not try X first.
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return true;
    }
    if (!needsWindow) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    error =
        "this command shows a window and no display is reachable (DISPLAY and WAYLAND_DISPLAY name none "
        "that answers); run it on a desktop, or draw the list into a PNG with --screenshot FILE.png";
    return false;
}

}  // namespace host
