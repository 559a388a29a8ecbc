#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/x11/windows.h"

namespace desktop {

// Gives the first window that process `pid` shows the state asked for; true once it has.
bool ApplyShowState(const XWindows& windows, int pid, ShowState state);

// The same from threads of their own with connections of their own, for programs nobody waits
// for; each gives up after ten seconds. The watchers end with this object, so none outlives
// the X server that the owner's tests or program use.
class ShowStateWatchers {
 public:
  void Watch(const std::string& display, int pid, ShowState state);

 private:
  struct Watcher {
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
  };
  std::vector<Watcher> watchers_;
};

}  // namespace desktop
