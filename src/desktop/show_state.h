#pragma once

#include "desktop/desktop.h"
#include "desktop/x_windows.h"

namespace desktop {

// Gives the first window that process `pid` shows the state asked for; true once it has.
bool ApplyShowState(const XWindows& windows, int pid, ShowState state);

// The same from a thread of its own with a connection of its own, for programs nobody waits
// for; it gives up after ten seconds.
void ApplyShowStateLater(const std::string& display, int pid, ShowState state);

}  // namespace desktop
