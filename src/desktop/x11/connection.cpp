#include "desktop/x11/connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <mutex>

namespace desktop {
namespace {

// Our connections, for the one process-wide error handler. Never destroyed: a connection on
// another thread may still report while the process exits.
struct QuietDisplays {
  std::mutex lock;
  std::vector<::Display*> displays;
  XErrorHandler previous = nullptr;
  bool installed = false;
};

QuietDisplays& Quiet() {
  static auto* quiet = new QuietDisplays;
  return *quiet;
}

int IgnoreOwnErrors(::Display* display, XErrorEvent* error) {
  QuietDisplays& quiet = Quiet();
  std::lock_guard lock(quiet.lock);
  if (std::ranges::find(quiet.displays, display) != quiet.displays.end()) return 0;
  return quiet.previous ? quiet.previous(display, error) : 0;
}

void KeepQuiet(::Display* display) {
  QuietDisplays& quiet = Quiet();
  std::lock_guard lock(quiet.lock);
  if (!quiet.installed) quiet.previous = XSetErrorHandler(IgnoreOwnErrors);
  quiet.installed = true;
  quiet.displays.push_back(display);
}

void StopKeepingQuiet(::Display* display) {
  QuietDisplays& quiet = Quiet();
  std::lock_guard lock(quiet.lock);
  std::erase(quiet.displays, display);
}

}  // namespace

XConnection::XConnection(const std::string& name) {
  display_ = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display_) return;
  KeepQuiet(display_);
  root_ = DefaultRootWindow(display_);
}

XConnection::~XConnection() {
  if (!display_) return;
  XCloseDisplay(display_);
  StopKeepingQuiet(display_);
}

Atom XConnection::atom(const char* name) const {
  return XInternAtom(display_, name, False);
}

std::vector<unsigned long> XConnection::Items(::Window window, const char* property) const {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display_, window, atom(property), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success) {
    return items;
  }
  if (data && format == 32) {
    // Xlib hands format-32 items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

std::optional<std::string> XConnection::Bytes(::Window window, const char* property) const {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, atom(property), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  if (data && format == 8) bytes.emplace(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return bytes;
}

void XConnection::SendToRoot(::Window window, const char* message, const std::vector<long>& data) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(message);
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

void XConnection::Sync() const {
  XSync(display_, False);
}

}  // namespace desktop
