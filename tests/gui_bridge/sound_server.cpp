/*
 * Gets a PulseAudio server answering for the tests. An already-running server that answers to
 * pactl is used as it is. Otherwise a private server is spawned with a null sink and an anonymous
 * Unix socket in a temporary folder, and the process environment is pointed at it. Readiness is
 * polled for up to 100 × 50 ms, and ready_ records whether a server answered. The destructor stops
 * and reaps only a server it spawned, then removes the folder.
 */
#include "sound_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace gui_bridge::testing {
namespace {

// std::system returns 0 only when pactl exits successfully, and its output is discarded.
bool ServerAnswers() {
  return std::system("pactl info >/dev/null 2>&1") == 0;
}

}  // namespace

SoundServer::SoundServer() {
  if (ServerAnswers()) {
    ready_ = true;
    return;
  }
  char pattern[] = "/tmp/lumarest_sound_XXXXXX";
  if (!mkdtemp(pattern)) return;
  folder_ = pattern;
  const std::string socket = folder_ + "/native";
  // These are set in this process, so the spawned server, every later pactl check and the tests'
  // own clients use the private folder and socket.
  setenv("HOME", folder_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", folder_.c_str(), 1);
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  const std::vector<std::string> args = {
      "pulseaudio",
      "-n",
      "--daemon=no",
      "--exit-idle-time=-1",
      "--use-pid-file=no",
      "--log-target=stderr",
      "--log-level=error",
      "--load=module-null-sink sink_name=lumarest_null",
      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // On failure pid_ goes back to 0, so the destructor signals nothing. The folder is still
  // removed.
  if (posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    return;
  }
  for (int i = 0; i < 100 && !ready_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ready_ = ServerAnswers();
  }
}

SoundServer::~SoundServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // waitpid collects the terminated server, so no zombie remains after the tests.
    waitpid(pid_, nullptr, 0);
  }
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

}  // namespace gui_bridge::testing
