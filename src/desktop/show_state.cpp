#include "desktop/show_state.h"

#include <chrono>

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

ShowStateWatchers::~ShowStateWatchers() {
  for (std::thread& watcher : watchers_) watcher.join();
}

void ShowStateWatchers::Watch(const std::string& display, int pid, ShowState state) {
  watchers_.emplace_back([display, pid, state, withdrawn = withdrawn_] {
    const XConnection x(display);
    if (!x) return;
    const XWindows windows(x, withdrawn.get());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ApplyShowState(windows, pid, state) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
}

}  // namespace desktop
