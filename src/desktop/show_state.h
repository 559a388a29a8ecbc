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
// for; each gives up ten seconds after its program started. The state is the program's whatever
// the script does next: this object, and with it the program that owns it, ends only after every
// watcher has applied its state or given up. Windows hidden are noted in `withdrawn`.
class ShowStateWatchers {
 public:
  explicit ShowStateWatchers(std::shared_ptr<WithdrawnWindows> withdrawn)
      : withdrawn_(std::move(withdrawn)) {}
  ~ShowStateWatchers();
  ShowStateWatchers(const ShowStateWatchers&) = delete;
  ShowStateWatchers& operator=(const ShowStateWatchers&) = delete;

  void Watch(const std::string& display, int pid, ShowState state);

 private:
  struct Watcher {
    std::shared_ptr<std::atomic<bool>> done;
    std::thread thread;
  };
  std::shared_ptr<WithdrawnWindows> withdrawn_;
  std::vector<Watcher> watchers_;
};

}  // namespace desktop
