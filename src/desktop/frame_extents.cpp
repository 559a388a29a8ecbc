#include "desktop/frame_extents.h"

#include "desktop/x_connection.h"
#include "desktop/x_windows.h"

namespace desktop {

std::optional<FrameExtents> ExpectedFrame(const std::string& displayName, WindowId window) {
  const XConnection x(displayName);
  if (!x) return std::nullopt;
  return XWindows(x).ExpectedFrame(window);
}

}  // namespace desktop
