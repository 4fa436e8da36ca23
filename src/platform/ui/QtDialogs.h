#pragma once
// The message and file dialogs on Qt Widgets behind the dialog service.
#include "platform/dialogs/Dialogs.h"

namespace ui {

// Makes the Qt dialogs the default dialog service (a service a test installs
// still comes first).
void InstallQtDialogs();

}  // namespace ui
