#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

// A private X server and what a person does on it: find a window, point, click, type, copy.
namespace x_session {

// Xvfb on a free display number, ended with the object. `reset` leaves out -noreset, so that the
// server resets whenever its last client leaves.
class XServer {
 public:
  explicit XServer(bool reset = false);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  explicit operator bool() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

// Calls `done` until it holds, up to `rounds` tenths of a second; whether it held.
bool Eventually(const std::function<bool()>& done, int rounds = 300);

// A client connection that never ends the process on an X error: windows come and go meanwhile.
class Screen {
 public:
  explicit Screen(const std::string& display);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  explicit operator bool() const { return display_ != nullptr; }
  // The mapped top-level window called `title`, or 0.
  Window Find(const std::string& title) const;
  Window WaitFor(const std::string& title) const;
  // Gives `window` the keyboard focus, as a window manager does on a click.
  void Focus(Window window) const;
  // Clicks (button 1 left, 3 right) or moves at a point of `window`.
  void Click(Window window, int x, int y, unsigned button = 1) const;
  void Move(Window window, int x, int y) const;
  // Types `text` (ASCII) into the focused window; Key presses one key with Control when asked.
  void Type(const std::string& text) const;
  void Key(const char* keysym, bool control = false) const;
  // Presses Control+C and gives what the focused program put on the clipboard, as a program
  // pasting it would get it; a program busy elsewhere may copy nothing.
  std::string Copy() const;
  // The pixel at a point of `window`, as 0xRRGGBB.
  unsigned long Pixel(Window window, int x, int y) const;
  void AskToClose(Window window) const;

 private:
  void Sync() const;
  ::Display* display_ = nullptr;
  Window own_ = 0;
};

// kivo running `script` in `folder`, its standard output and error going to files there.
class Kivo {
 public:
  Kivo(const std::string& display, const std::filesystem::path& folder, const std::string& script);
  ~Kivo();
  Kivo(const Kivo&) = delete;
  Kivo& operator=(const Kivo&) = delete;

  // Waits for kivo to end; its wait status, or -1 when it went on (it is then ended).
  int Wait();
  std::string Output() const;
  std::string Errors() const;

 private:
  pid_t pid_ = 0;
  std::filesystem::path folder_;
};

}  // namespace x_session
