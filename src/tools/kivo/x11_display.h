#pragma once

#include "desktop/desktop.h"

namespace kivo {

// Whether the X server that DISPLAY names accepts a connection. The connection stays open until
// ReleaseX11Display: an X server resets when its last client leaves, and a connection that Qt
// makes in that moment fails, so the probe holds the server until Qt has its own connection.
// Apart from Qt's headers, whose names Xlib's macros would clash with.
bool HoldX11Display();
void ReleaseX11Display();

// The machine's desktop for api_api and api_hstr, opened on first use.
desktop::Desktop& MachineDesktop();

}  // namespace kivo
