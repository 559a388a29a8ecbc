#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "desktop/clipboard.h"
#include "desktop/x11/connection.h"

namespace desktop {

// The CLIPBOARD selection on a connection of its own. A thread answers other programs' requests
// (TARGETS, TIMESTAMP, UTF8_STRING, STRING, TEXT) while this object lives; the calls take the
// same lock and serve what arrives while they wait for the server.
class XClipboard final : public Clipboard {
 public:
  explicit XClipboard(const std::string& display);
  ~XClipboard() override;
  XClipboard(const XClipboard&) = delete;
  XClipboard& operator=(const XClipboard&) = delete;

  explicit operator bool() const { return window_ != 0; }
  std::optional<std::string> Text() override;
  bool SetText(const std::string& text) override;

 private:
  void Serve(const std::stop_token& stop);
  void HandlePending();
  void Handle(const XEvent& event);
  void Answer(const XSelectionRequestEvent& request);
  bool Provide(const XSelectionRequestEvent& request, Atom property);
  std::optional<XEvent> WaitFor(const std::function<bool(const XEvent&)>& wanted,
                                std::chrono::milliseconds limit);
  Time ServerTime();
  std::optional<std::string> Convert(Atom target, Time time);

  XConnection x_;
  ::Window window_ = 0;
  Atom clipboard_ = 0;
  Atom property_ = 0;
  std::mutex lock_;
  // What this connection placed, while it holds the selection.
  std::optional<std::string> text_;
  Time since_ = 0;
  int wake_ = -1;
  std::jthread server_;
};

}  // namespace desktop
