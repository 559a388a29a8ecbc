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

void ShowStateWatchers::Watch(const std::string& display, int pid, ShowState state) {
  std::erase_if(watchers_, [](const Watcher& watcher) { return watcher.done->load(); });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([display, pid, state, done](std::stop_token stop) {
    {
      const XConnection x(display);
      if (x) {
        const XWindows windows(x);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop.stop_requested() && !ApplyShowState(windows, pid, state) &&
               std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
    }
    done->store(true);
  });
  watchers_.push_back({std::move(done), std::move(thread)});
}

}  // namespace desktop
