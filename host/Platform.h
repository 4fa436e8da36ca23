#pragma once
// Which Qt platform the host starts on: a person's display when one is
// reachable; Qt's offscreen platform when there is none and the command shows
// no window that someone must see.
#include <string>

namespace host {

// Sets QT_QPA_PLATFORM for the Qt application still to be made, unless it is
// set already. Returns false, with the text for the user, when the command
// needs a window and no display is reachable.
// A display found reachable stays connected until ReleaseDisplayProbe, to be
// called once the Qt application is made.
bool ChoosePlatform(bool needsWindow, std::string& error);
void ReleaseDisplayProbe();

}  // namespace host
