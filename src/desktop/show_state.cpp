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
  for (Watcher& watcher : watchers_) watcher.thread.join();
}

void ShowStateWatchers::Watch(const std::string& display, int pid, ShowState state) {
  std::erase_if(watchers_, [](Watcher& watcher) {
    if (!watcher.done->load()) return false;
    watcher.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([display, pid, state, withdrawn = withdrawn_, done] {
    {
      const XConnection x(display);
      if (x) {
        const XWindows windows(x, withdrawn.get());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ApplyShowState(windows, pid, state) && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
    }
    done->store(true);
  });
  watchers_.push_back({std::move(done), std::move(thread)});
}

}  // namespace desktop
