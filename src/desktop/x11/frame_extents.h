#pragma once

#include <optional>
#include <string>

#include "desktop/desktop.h"

namespace desktop {

// The widths of a window manager's frame around a client window.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The frame that the window manager of the X display `displayName` (empty: $DISPLAY) draws, or
// will draw once it maps the window, around `window`: asked before mapping, so that a program can
// place the whole window exactly. Nothing without a display or a window manager that tells.
std::optional<FrameExtents> ExpectedFrame(const std::string& displayName, WindowId window);

}  // namespace desktop
