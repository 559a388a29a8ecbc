#include "tools/kivo/x11_display.h"

#include <X11/Xlib.h>

namespace kivo_tool {

bool X11DisplayOpens() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace kivo_tool
