#include "desktop/show_state.h"

#include <chrono>
#include <thread>

namespace desktop {

bool ApplyShowState(const XWindows& windows, int pid, ShowState state) {
  for (WindowId window : windows.TopLevels()) {
    if (windows.LocalProcess(window) == pid && windows.Viewable(window)) {
      windows.SetShowState(window, state);
      return true;
    }
  }
  return false;
}

void ApplyShowStateLater(const std::string& display, int pid, ShowState state) {
  std::thread([display, pid, state] {
    const XConnection x(display);
    if (!x) return;
    const XWindows windows(x);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ApplyShowState(windows, pid, state) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }).detach();
}

}  // namespace desktop
