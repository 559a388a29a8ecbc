#include "desktop/x11/frame_extents.h"

#include "desktop/x11/connection.h"
#include "desktop/x11/windows.h"

namespace desktop {

std::optional<FrameExtents> ExpectedFrame(const std::string& displayName, WindowId window) {
  const XConnection x(displayName);
  if (!x) return std::nullopt;
  return XWindows(x).ExpectedFrame(window);
}

}  // namespace desktop
