#pragma once

#include <sys/types.h>

#include <string>

namespace gui_bridge::testing {

// A sound server for the media tests: the one that runs, or else a PulseAudio server of the
// test's own with a null output, started in a temporary folder and stopped at the end.
class SoundServer {
 public:
  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool Ready() const { return ready_; }

 private:
  pid_t pid_ = 0;
  std::string folder_;
  bool ready_ = false;
};

}  // namespace gui_bridge::testing
