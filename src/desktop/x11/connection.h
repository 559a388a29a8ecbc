#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One Xlib connection. Requests about windows that vanished or never were fail quietly on it
// instead of ending the process, as Xlib's default error handler would.
class XConnection {
 public:
  // The display named by $DISPLAY when `name` is empty; unconnected when it cannot be opened.
  explicit XConnection(const std::string& name = {});
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  explicit operator bool() const { return display_ != nullptr; }
  ::Display* display() const { return display_; }
  ::Window root() const { return root_; }
  Atom atom(const char* name) const;

  // The 32-bit items of a property (windows, cardinals, atoms); empty when it is absent.
  std::vector<unsigned long> Items(::Window window, const char* property) const;
  // A property's bytes, of any 8-bit type; nothing when it is absent.
  std::optional<std::string> Bytes(::Window window, const char* property) const;
  // A client message to the root, as window managers take their requests.
  void SendToRoot(::Window window, const char* message, const std::vector<long>& data) const;
  // Waits until every request so far is done.
  void Sync() const;

 private:
  ::Display* display_ = nullptr;
  ::Window root_ = 0;
};

}  // namespace desktop
