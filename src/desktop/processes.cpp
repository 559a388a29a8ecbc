#include "desktop/processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace desktop {
namespace {

class SpawnSettings {
 public:
  explicit SpawnSettings(bool detached) {
    posix_spawn_file_actions_init(&actions_);
    // Our descriptors (the X connection, process handles, files) are not the program's business.
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    sigdelset(&signals, SIGKILL);
    sigdelset(&signals, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (detached) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes_, flags);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

Processes::~Processes() {
  for (int handle : handles_) ::close(handle);
}

int Processes::Spawn(const std::vector<std::string>& arguments, bool detached) {
  ReapDetached();
  if (arguments.empty() || arguments[0].empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const SpawnSettings settings(detached);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], settings.actions(), settings.attributes(), argv.data(), environ) != 0) {
    return -1;
  }
  if (detached) detached_.push_back(pid);
  return pid;
}

void Processes::Wait(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

bool Processes::Ended(int pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) != 0;
}

void Processes::ReapDetached() {
  std::erase_if(detached_, Ended);
}

int Processes::Open(int pid) {
  if (pid <= 0) return 0;
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return 0;
  handles_.push_back(handle);
  return handle;
}

bool Processes::Close(int handle) {
  const auto found = std::ranges::find(handles_, handle);
  if (found == handles_.end()) return false;
  handles_.erase(found);
  return ::close(handle) == 0;
}

bool Processes::Kill(int pid) {
  return pid > 0 && ::kill(pid, SIGKILL) == 0;
}

}  // namespace desktop
