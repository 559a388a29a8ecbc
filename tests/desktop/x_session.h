#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/x11/connection.h"
#include "desktop/x11/windows.h"

extern char** environ;

// What the desktop tests run against: an X server of their own, a window manager where asked,
// and windows in processes that the test starts and ends.
namespace desktop_test {

// A child process whose standard output the test reads line by line.
class Child {
 public:
  explicit Child(const std::vector<std::string>& arguments, int keepFd = -1) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    if (failed) throw std::runtime_error("cannot start " + arguments[0]);
  }
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Until the process ends; its wait status. The number is not signalled again afterwards.
  int Wait() {
    int status = 0;
    ::waitpid(std::exchange(pid_, 0), &status, 0);
    return status;
  }
  // True while the process has not ended (it is reaped when it has).
  bool Running() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == 0) return pid_ > 0;
    pid_ = 0;
    return false;
  }

  // The next line (the rest, at the end of the output), or the empty text when none comes
  // within `seconds`.
  std::string NextLine(double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd wait{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return {};
      char chunk[256];
      const ssize_t count = ::read(out_, chunk, sizeof chunk);
      if (count <= 0) return std::exchange(buffer_, {});
      buffer_.append(chunk, static_cast<std::size_t>(count));
    }
  }

 private:
  pid_t pid_ = 0;
  int out_ = -1;
  std::string buffer_;
};

// The bound only ends a test that would fail anyway: a loaded machine can keep the window manager
// from answering for seconds.
template <typename Done>
bool WaitUntil(Done done, double seconds = 60) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Xvfb on a free display number, 1024 x 768 (or `screen`) in true colour, with `extra` arguments;
// $DISPLAY names it for the children. -noreset: the server keeps its state when its last client
// leaves, as a desktop's does.
class XServer {
 public:
  explicit XServer(bool windowManager = false, const std::string& screen = "1024x768",
                   const std::vector<std::string>& extra = {}) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> arguments{"Xvfb",         "-displayfd", "3",   "-screen", "0",
                                       screen + "x24", "-nolisten",  "tcp", "-noreset"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    server_ = std::make_unique<Child>(arguments, ready[1]);
    ::close(ready[1]);
    std::string number;
    char c;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
    if (windowManager) StartWindowManager();
  }

  const std::string& display() const { return display_; }

  // A test window in a process of its own, on the screen when this returns.
  std::unique_ptr<Child> OpenWindow(const std::string& title, const std::string& className, int x, int y,
                                    int width, int height, const char* kind = nullptr) {
    std::vector<std::string> arguments{
        LUMAREST_TEST_WINDOW,  title, className, std::to_string(x), std::to_string(y), std::to_string(width),
        std::to_string(height)};
    if (kind) arguments.emplace_back(kind);
    auto window = std::make_unique<Child>(arguments);
    const std::string line = window->NextLine();
    if (line.rfind("ready ", 0) != 0) throw std::runtime_error("test window did not show");
    const auto id = static_cast<unsigned>(std::stoul(line.substr(6)));
    if (manager_ && !WaitUntilManaged(id)) throw std::runtime_error("openbox did not manage the test window");
    window_ids_.push_back(id);
    return window;
  }
  // The X id of the last window opened.
  unsigned LastWindow() const { return window_ids_.back(); }

 private:
  // A window manager lists, frames and places a new window a moment after it is mapped.
  bool WaitUntilManaged(unsigned id) const {
    const desktop::XConnection x(display_);
    const desktop::XWindows windows(x);
    return WaitUntil([&] {
      const auto listed = windows.TopLevels();
      return std::ranges::find(listed, id) != listed.end() && !x.Items(id, "_NET_FRAME_EXTENTS").empty();
    });
  }

  void StartWindowManager() {
    // Openbox runs the start-up command once it manages windows; a window mapped earlier may be lost.
    manager_ = std::make_unique<Child>(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "echo openbox ready"});
    for (std::string line = manager_->NextLine(); line != "openbox ready"; line = manager_->NextLine()) {
      if (line.empty()) throw std::runtime_error("openbox did not start");
    }
  }

  std::string display_;
  std::unique_ptr<Child> server_;
  std::unique_ptr<Child> manager_;
  std::vector<unsigned> window_ids_;
};

}  // namespace desktop_test
