#include "desktop/x11/clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "desktop/x11/client_process.h"
#include "desktop/x11/latin1.h"

namespace desktop {
namespace {

// How long another owner may take to answer; an owner that never does costs this once per call.
constexpr auto kAnswerLimit = std::chrono::milliseconds(3000);

bool WaitReadable(int fd, std::chrono::milliseconds limit) {
  pollfd wait{fd, POLLIN, 0};
  return ::poll(&wait, 1, static_cast<int>(limit.count())) > 0;
}

}  // namespace

XClipboard::XClipboard(const std::string& display) : x_(display) {
  if (!x_) return;
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  // Never shown, and no client window: it takes no part in window lists.
  window_ = XCreateWindow(x_.display(), x_.root(), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                          CWEventMask, &attributes);
  clipboard_ = x_.atom("CLIPBOARD");
  property_ = x_.atom("LUMAREST_CLIPBOARD");
  x_.Sync();
  wake_ = ::eventfd(0, EFD_CLOEXEC);
  server_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

XClipboard::~XClipboard() {
  if (!x_) return;
  server_.request_stop();
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
  server_.join();
  ::close(wake_);
  XDestroyWindow(x_.display(), window_);
  x_.Sync();
}

void XClipboard::Serve(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    pollfd waits[2] = {{ConnectionNumber(x_.display()), POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) continue;
    // A server that went away takes the clipboard with it; Xlib would end the process.
    if (waits[1].revents || (waits[0].revents & (POLLHUP | POLLERR))) return;
    const std::lock_guard guard(lock_);
    HandlePending();
  }
}

void XClipboard::HandlePending() {
  while (XPending(x_.display())) {
    XEvent event;
    XNextEvent(x_.display(), &event);
    Handle(event);
  }
}

void XClipboard::Handle(const XEvent& event) {
  if (event.type == SelectionRequest) {
    Answer(event.xselectionrequest);
  } else if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_ &&
             event.xselectionclear.time >= since_) {
    text_.reset();
  }
}

void XClipboard::Answer(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // Clients from before ICCCM 2 name no property.
  const Atom property = request.property == None ? request.target : request.property;
  const bool ours = text_ && request.selection == clipboard_ && request.owner == window_ &&
                    (request.time == CurrentTime || request.time >= since_);
  reply.xselection.property = ours && Provide(request, property) ? property : None;
  XSendEvent(x_.display(), request.requestor, False, NoEventMask, &reply);
  XFlush(x_.display());
}

bool XClipboard::Provide(const XSelectionRequestEvent& request, Atom property) {
  ::Display* display = x_.display();
  const Atom utf8 = x_.atom("UTF8_STRING");
  const Atom plain = x_.atom("text/plain;charset=utf-8");
  auto put = [&](Atom type, const std::string& bytes) {
    // Texts too long for one request would need the incremental transfer; they are refused.
    const long units =
        XExtendedMaxRequestSize(display) ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
    if (bytes.size() + 1024 > static_cast<std::size_t>(units) * 4) return false;
    XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return true;
  };
  if (request.target == x_.atom("TARGETS")) {
    const Atom targets[] = {x_.atom("TARGETS"), x_.atom("TIMESTAMP"), utf8, plain,
                            XA_STRING,          x_.atom("TEXT")};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets), std::size(targets));
    return true;
  }
  if (request.target == x_.atom("TIMESTAMP")) {
    const long since = static_cast<long>(since_);
    XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&since), 1);
    return true;
  }
  if (request.target == utf8 || request.target == plain) return put(request.target, *text_);
  if (request.target == XA_STRING || request.target == x_.atom("TEXT")) {
    return put(XA_STRING, Latin1FromUtf8(*text_));
  }
  return false;
}

std::optional<XEvent> XClipboard::WaitFor(const std::function<bool(const XEvent&)>& wanted,
                                          std::chrono::milliseconds limit) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + limit;
  for (;;) {
    while (XPending(x_.display())) {
      XEvent event;
      XNextEvent(x_.display(), &event);
      if (wanted(event)) return event;
      Handle(event);
    }
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(ConnectionNumber(x_.display()), left)) return std::nullopt;
  }
}

// The server's time now, which a selection request has to carry: a stale one loses to any
// owner that took the clipboard later.
Time XClipboard::ServerTime() {
  const Atom stamp = x_.atom("LUMAREST_TIME");
  XChangeProperty(x_.display(), window_, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  const auto event = WaitFor(
      [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.window == window_ && e.xproperty.atom == stamp;
      },
      kAnswerLimit);
  return event ? event->xproperty.time : CurrentTime;
}

std::optional<std::string> XClipboard::Convert(Atom target, Time time) {
  XDeleteProperty(x_.display(), window_, property_);
  XConvertSelection(x_.display(), clipboard_, target, property_, window_, time);
  const auto event = WaitFor(
      [&](const XEvent& e) {
        return e.type == SelectionNotify && e.xselection.requestor == window_ &&
               e.xselection.selection == clipboard_ && e.xselection.target == target;
      },
      kAnswerLimit);
  if (!event || event->xselection.property == None) return std::nullopt;
  std::optional<std::string> bytes = x_.Bytes(window_, "LUMAREST_CLIPBOARD");
  XDeleteProperty(x_.display(), window_, property_);
  return bytes;
}

std::optional<std::string> XClipboard::Text() {
  if (!x_) return std::string();
  const std::lock_guard guard(lock_);
  HandlePending();
  const ::Window owner = XGetSelectionOwner(x_.display(), clipboard_);
  std::optional<std::string> text;
  if (owner == None) {
    text.emplace();
  } else if (owner == window_) {
    text = text_.value_or(std::string());
  } else if (ClientProcess(x_, owner) != ::getpid()) {
    const Time now = ServerTime();
    if (auto utf8 = Convert(x_.atom("UTF8_STRING"), now)) {
      text = std::move(utf8);
    } else if (auto latin = Convert(XA_STRING, now)) {
      text = Utf8FromLatin1(*latin);
    } else {
      text.emplace();
    }
  }
  HandlePending();
  return text;
}

bool XClipboard::SetText(const std::string& text) {
  if (!x_) return false;
  const std::lock_guard guard(lock_);
  HandlePending();
  const Time now = ServerTime();
  XSetSelectionOwner(x_.display(), clipboard_, window_, now);
  const bool taken = XGetSelectionOwner(x_.display(), clipboard_) == window_;
  if (taken) {
    text_ = text;
    since_ = now;
  }
  HandlePending();
  return taken;
}

Clipboard* SharedClipboard() {
  static XClipboard clipboard{std::string()};
  return clipboard ? &clipboard : nullptr;
}

}  // namespace desktop
