#pragma once

#include <string>
#include <vector>

namespace desktop {

// Programs started without a shell, and process handles that scripts hold.
class Processes {
 public:
  Processes() = default;
  ~Processes();
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // The new process's number, or -1 when it cannot be started. It inherits the standard streams
  // only; a detached one gets a session of its own and is reaped later without waiting.
  int Spawn(const std::vector<std::string>& arguments, bool detached);
  // Until the process ends.
  static void Wait(int pid);
  // True when the process has ended; it is reaped then.
  static bool Ended(int pid);
  // A process descriptor, or 0 when the process cannot be opened.
  int Open(int pid);
  // Closes only descriptors that Open gave out.
  bool Close(int handle);
  static bool Kill(int pid);

 private:
  void ReapDetached();

  std::vector<int> handles_;
  std::vector<int> detached_;
};

}  // namespace desktop
