#pragma once

namespace kivo {

// Whether the X server that DISPLAY names accepts a connection. Apart from Qt's headers, whose
// names Xlib's macros would clash with.
bool X11DisplayOpens();

}  // namespace kivo
