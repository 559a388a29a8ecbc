#pragma once

#include <X11/Xlib.h>

#include "desktop/x11/connection.h"

namespace desktop {

// The local process behind the client that created `window`, as the X server knows it from the
// client's connection (the X-Resource extension). Where the server cannot say, the window's own
// _NET_WM_PID counts only when the window names this machine and that process holds a connection
// to this X server; any client can write any number there. 0 when nothing vouches for a process.
int ClientProcess(const XConnection& x, ::Window window);

}  // namespace desktop
