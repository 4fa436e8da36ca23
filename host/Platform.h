#pragma once
// Which Qt platform the host starts on: a person's display when one is
// reachable; Qt's offscreen platform when there is none and the command shows
// no window that someone must see.
#include <string>

namespace host {

// Sets QT_QPA_PLATFORM for the Qt application still to be made, unless it is
// set already. Returns false, with the text for the user, when the command
// needs a window and no display is reachable.
bool ChoosePlatform(bool needsWindow, std::string& error);

}  // namespace host
