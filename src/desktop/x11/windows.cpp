/*
 * Reads and changes top-level X windows, going through EWMH client messages sent to the root when
 * a window manager answers the _NET_SUPPORTING_WM_CHECK test, and through plain Xlib calls
 * otherwise. Each request handed to a window manager is followed by WaitFor, which polls for up to
 * a second until the change shows in the window's properties. WithdrawnWindows is a lock-guarded
 * list that XWindows appends to whenever it withdraws a window, and TopLevels merges that list
 * back in, since the window manager stops listing withdrawn windows. ClientOf walks down from a
 * frame to the window carrying WM_STATE, and TopOf walks up to the root's child.
 */
#include "desktop/x11/windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/x11/client_process.h"

namespace desktop {
namespace {

// EWMH request details.
constexpr long kSourcePager = 2;
// Action codes for the first data word of a _NET_WM_STATE message.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

// Window managers carry out requests on their own time; a script expects to read back what it set.
template <typename Done>
bool WaitFor(const XConnection& x, Done done) {
  using namespace std::chrono;
  // The deadline is checked only after `done`, so the condition is tested at least once after a
  // sync even when the server is slow. A false result means the second ran out, and the caller may
  // ignore it.
  const auto deadline = steady_clock::now() + milliseconds(1000);
  for (;;) {
    // Flushes the pending requests and waits for the server, so that `done` reads properties as
    // they stand now.
    x.Sync();
    if (done()) return true;
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

struct Geometry {
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
};

// Returns nothing when XGetGeometry fails. The x and y it gives are relative to the parent, which
// is why OuterRect translates coordinates separately.
std::optional<Geometry> GeometryOf(const XConnection& x, ::Window window) {
  Geometry g;
  if (!XGetGeometry(x.display(), window, &g.root, &g.x, &g.y, &g.width, &g.height, &g.border, &g.depth)) {
    return std::nullopt;
  }
  return g;
}

template <typename Item>
bool Contains(const std::vector<Item>& items, Item item) {
  return std::ranges::find(items, item) != items.end();
}

}  // namespace

bool XWindows::WindowManagerRuns() const {
  // A live window manager sets this on the root and also on its check window pointing at itself. A
  // leftover root property whose window does not name itself counts as no window manager.
  const auto check = x_.Items(x_.root(), "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return false;
  const auto self = x_.Items(check[0], "_NET_SUPPORTING_WM_CHECK");
  return !self.empty() && self[0] == check[0];
}

std::vector<WindowId> XWindows::Stacking() const {
  std::vector<WindowId> windows;
  // Per EWMH this list runs from the bottom of the stack to the top.
  for (unsigned long window : x_.Items(x_.root(), "_NET_CLIENT_LIST_STACKING")) {
    windows.push_back(static_cast<WindowId>(window));
  }
  return windows;
}

void WithdrawnWindows::Add(WindowId window) {
  const std::lock_guard guard(lock_);
  // A window noted twice is kept once, so List never repeats a window.
  if (!Contains(windows_, window)) windows_.push_back(window);
}

std::vector<WindowId> WithdrawnWindows::List() const {
  const std::lock_guard guard(lock_);
  // Returns a copy taken under the lock, so callers can iterate it while other threads keep
  // adding.
  return windows_;
}

std::vector<::Window> XWindows::RootChildren() const {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<::Window> windows;
  // XQueryTree lists children bottom to top. On failure the result is empty.
  if (XQueryTree(x_.display(), x_.root(), &root, &parent, &children, &count)) {
    windows.assign(children, children + count);
    if (children) XFree(children);
  }
  return windows;
}

bool XWindows::IsClientWindow(::Window window) const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x_.display(), window, &attributes)) return false;
  // Override-redirect windows, such as menus and tooltips, and input-only windows are never
  // clients.
  if (attributes.override_redirect || attributes.c_class == InputOnly) return false;
  // A mapped window, or one the window manager has stamped with WM_STATE, counts at once. An
  // unmapped one without WM_STATE needs a WM_CLASS to count.
  if (attributes.map_state != IsUnmapped || !x_.Items(window, "WM_STATE").empty()) return true;
  XClassHint hint{};
  if (!XGetClassHint(x_.display(), window, &hint)) return false;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return true;
}

// Bottom up, below the managed ones.
std::vector<WindowId> XWindows::Withdrawn(const std::vector<WindowId>& managed) const {
  std::vector<WindowId> withdrawn;
  for (::Window child : RootChildren()) {
    const auto state = x_.Items(child, "WM_STATE");
    // WM_STATE's first word is the state, and WithdrawnState is 0.
    if (!state.empty() && state[0] == WithdrawnState) withdrawn.push_back(static_cast<WindowId>(child));
  }
  // Noted windows cover those whose WM_STATE was removed on withdrawal, which the scan above
  // cannot see.
  if (withdrawn_) {
    for (WindowId window : withdrawn_->List()) {
      if (!Contains(withdrawn, window)) withdrawn.push_back(window);
    }
  }
  std::erase_if(withdrawn, [&](WindowId window) {
    // Also drops windows that no longer exist, because IsClientWindow fails on
    // XGetWindowAttributes for them.
    return Contains(managed, window) || Viewable(window) || !IsClientWindow(window);
  });
  return withdrawn;
}

std::vector<WindowId> XWindows::TopLevels() const {
  std::vector<WindowId> windows;
  if (WindowManagerRuns()) {
    windows = Stacking();
    const std::vector<WindowId> withdrawn = Withdrawn(windows);
    // Example: stacking [m1, m2] and withdrawn [w1, w2] give [w2, w1, m1, m2]. After the reverse
    // below this becomes [m2, m1, w1, w2], managed windows topmost first, then the withdrawn ones.
    windows.insert(windows.begin(), withdrawn.rbegin(), withdrawn.rend());
  } else {
    for (::Window child : RootChildren()) {
      // Without a window manager a root child may still be a reparenting frame left over from one,
      // so the client inside it is what gets listed.
      const ::Window client = ClientOf(child);
      if (IsClientWindow(client)) windows.push_back(static_cast<WindowId>(client));
    }
  }
  // Both lists run from the bottom up.
  std::ranges::reverse(windows);
  return windows;
}

bool XWindows::Exists(WindowId window) const {
  XWindowAttributes attributes;
  // Window 0 is rejected without asking the server.
  return window != 0 && XGetWindowAttributes(x_.display(), window, &attributes);
}

bool XWindows::Viewable(WindowId window) const {
  XWindowAttributes attributes;
  return window != 0 && XGetWindowAttributes(x_.display(), window, &attributes) &&
         attributes.map_state == IsViewable;
}

std::string XWindows::Title(WindowId window) const {
  if (window == 0) return {};
  // _NET_WM_NAME is taken as it is stored, as UTF-8 bytes.
  if (auto name = x_.Bytes(window, "_NET_WM_NAME")) return *name;
  XTextProperty property{};
  if (!XGetWMName(x_.display(), window, &property) || !property.value) return {};
  std::string title;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(x_.display(), &property, &list, &count) >= Success && count > 0) {
    title = list[0];
  } else {
    // When WM_NAME cannot be converted, its raw bytes are used unchanged.
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
  }
  if (list) XFreeStringList(list);
  XFree(property.value);
  return title;
}

void XWindows::SetTitle(WindowId window, const std::string& title) const {
  if (!Exists(window)) return;
  // Writes both properties, so old and EWMH window managers each find a title they read.
  XChangeProperty(x_.display(), window, x_.atom("_NET_WM_NAME"), x_.atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  // Older window managers read WM_NAME: Latin-1 where it fits, compound text otherwise.
  char* text = const_cast<char*>(title.c_str());
  XTextProperty property{};
  if (Xutf8TextListToTextProperty(x_.display(), &text, 1, XStdICCTextStyle, &property) >= Success) {
    XSetWMName(x_.display(), window, &property);
    XFree(property.value);
  }
  // Flushes the property changes, so a Title call made straight after reads back the new value.
  x_.Sync();
}

std::string XWindows::Class(WindowId window) const {
  XClassHint hint{};
  if (window == 0 || !XGetClassHint(x_.display(), window, &hint)) return {};
  std::string name = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

std::optional<Rect> XWindows::OuterRect(WindowId window) const {
  if (window == 0) return std::nullopt;
  const auto geometry = GeometryOf(x_, window);
  if (!geometry) return std::nullopt;
  int left = 0, top = 0;
  ::Window child = 0;
  // Gives the origin of the client area, inside the border, in root coordinates.
  XTranslateCoordinates(x_.display(), window, x_.root(), 0, 0, &left, &top, &child);
  auto frame = x_.Items(window, "_NET_FRAME_EXTENTS");
  // A missing or short _NET_FRAME_EXTENTS is padded with zeros, so a window without a frame
  // reports only its border box.
  frame.resize(4, 0);  // left, right, top, bottom
  const int border = static_cast<int>(geometry->border);
  // Example: origin (100,50), border 1, frame {4,4,24,4}, size 640x480 gives the rect
  // (95,25,650,510).
  return Rect{left - border - static_cast<int>(frame[0]), top - border - static_cast<int>(frame[2]),
              static_cast<int>(geometry->width) + 2 * border + static_cast<int>(frame[0] + frame[1]),
              static_cast<int>(geometry->height) + 2 * border + static_cast<int>(frame[2] + frame[3])};
}

void XWindows::SetOuterRect(WindowId window, const Rect& rect) const {
  const auto geometry = GeometryOf(x_, window);
  if (!geometry) return;
  auto frame = x_.Items(window, "_NET_FRAME_EXTENTS");
  frame.resize(4, 0);
  const int border = static_cast<int>(geometry->border);
  // This inverts OuterRect, so 650 wide with border 1 and frame sides 4+4 gives 640. The result is
  // clamped to at least 1, because X rejects zero sizes.
  const int width = std::max(1, rect.width - 2 * border - static_cast<int>(frame[0] + frame[1]));
  const int height = std::max(1, rect.height - 2 * border - static_cast<int>(frame[2] + frame[3]));
  if (WindowManagerRuns()) {
    // North-west gravity: the position is the frame's outer corner.
    constexpr long kNorthWestAllFields = NorthWestGravity | (0xF << 8) | (kSourcePager << 12);
    x_.SendToRoot(window, "_NET_MOVERESIZE_WINDOW",
                  {kNorthWestAllFields, rect.left, rect.top, width, height});
    // Compares against the full outer rect, so the frame the window manager finally draws counts.
    // The result is ignored.
    WaitFor(x_, [&] { return OuterRect(window) == rect; });
  } else {
    XMoveResizeWindow(x_.display(), window, rect.left, rect.top, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    x_.Sync();
  }
}

std::optional<FrameExtents> XWindows::ExpectedFrame(WindowId window) const {
  if (window == 0 || !WindowManagerRuns()) return std::nullopt;
  auto extents = [&] { return x_.Items(window, "_NET_FRAME_EXTENTS"); };
  // Asks for the frame extents only when they are not yet set and the window manager advertises
  // the request. The extents are then read again in every case.
  if (extents().size() < 4 && Supports("_NET_REQUEST_FRAME_EXTENTS")) {
    x_.SendToRoot(window, "_NET_REQUEST_FRAME_EXTENTS", {});
    WaitFor(x_, [&] { return extents().size() >= 4; });
  }
  const auto frame = extents();  // left, right, top, bottom
  if (frame.size() < 4) return std::nullopt;
  return FrameExtents{static_cast<int>(frame[0]), static_cast<int>(frame[1]), static_cast<int>(frame[2]),
                      static_cast<int>(frame[3])};
}

bool XWindows::Supports(const char* hint) const {
  // Window managers list the hints they implement as atoms in _NET_SUPPORTED on the root.
  return Contains(x_.Items(x_.root(), "_NET_SUPPORTED"), x_.atom(hint));
}

bool XWindows::HasState(WindowId window, const char* state) const {
  return Contains(x_.Items(window, "_NET_WM_STATE"), x_.atom(state));
}

void XWindows::ChangeState(WindowId window, bool add, const char* state, const char* second) const {
  // The data words are the action, the first state atom, a second atom or 0, and the source.
  x_.SendToRoot(window, "_NET_WM_STATE",
                {add ? kStateAdd : kStateRemove, static_cast<long>(x_.atom(state)),
                 second ? static_cast<long>(x_.atom(second)) : 0, kSourcePager});
  // Only the first state is waited for. For maximizing, the horizontal half is not checked.
  WaitFor(x_, [&] { return HasState(window, state) == add; });
}

void XWindows::Restack(WindowId window, int detail) const {
  const std::vector<WindowId> before = Stacking();
  x_.SendToRoot(window, "_NET_RESTACK_WINDOW", {kSourcePager, None, detail});
  // With no stacking list there is no end to compare with, and the stack may not change, so the
  // call returns without waiting.
  if (before.empty()) return;
  // A window already at the end it is sent to leaves the stacking list unchanged, so the wait ends
  // at once instead of running out.
  const WindowId already = detail == Above ? before.back() : before.front();
  WaitFor(x_, [&] { return already == window || Stacking() != before; });
}

void XWindows::SetOrder(WindowId window, StackOrder order) const {
  if (!Exists(window)) return;
  if (WindowManagerRuns()) {
    // Topmost and not-topmost toggle _NET_WM_STATE_ABOVE first, then restack within the new layer.
    if (order == StackOrder::kTopmost || order == StackOrder::kNoTopmost) {
      ChangeState(window, order == StackOrder::kTopmost, "_NET_WM_STATE_ABOVE");
    }
    Restack(window, order == StackOrder::kBottom ? Below : Above);
  } else {
    // No window manager, no always-on-top group: only raising and lowering remain.
    const ::Window top = TopOf(window);
    // Siblings of other top-levels are the root's children, so the frame or window under the root
    // is what gets moved in the stack.
    order == StackOrder::kBottom ? XLowerWindow(x_.display(), top) : XRaiseWindow(x_.display(), top);
    x_.Sync();
  }
}

bool XWindows::Iconify(WindowId window) const {
  if (!Exists(window)) return false;
  if (WindowManagerRuns()) {
    // XIconifyWindow asks the window manager via WM_CHANGE_STATE. Success is read back as WM_STATE
    // turning IconicState.
    XIconifyWindow(x_.display(), window, DefaultScreen(x_.display()));
    return WaitFor(x_, [&] {
      const auto state = x_.Items(window, "WM_STATE");
      return !state.empty() && state[0] == IconicState;
    });
  }
  // With nobody to keep an icon, the nearest thing is taking the window off the screen.
  XUnmapWindow(x_.display(), TopOf(window));
  x_.Sync();
  XWindowAttributes attributes;
  // Reports whether the client window itself now reads as unmapped.
  return XGetWindowAttributes(x_.display(), window, &attributes) && attributes.map_state == IsUnmapped;
}

void XWindows::SetShowState(WindowId window, ShowState state) const {
  switch (state) {
    case ShowState::kHidden:
      // Noted so that TopLevels keeps listing the window after the window manager drops it.
      XWithdrawWindow(x_.display(), window, DefaultScreen(x_.display()));
      NoteWithdrawn(window);
      x_.Sync();
      break;
    case ShowState::kMinimized:
      Iconify(window);
      break;
    case ShowState::kMaximized:
      ChangeState(window, true, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
      break;
    case ShowState::kNormal:
      // A normal show state makes no request.
      break;
  }
}

WindowId XWindows::At(int x, int y) const {
  int childX = 0, childY = 0;
  ::Window child = 0;
  // Translating from the root to the root gives, as `child`, the topmost root child under the
  // point, or 0 when there is none.
  XTranslateCoordinates(x_.display(), x_.root(), x_.root(), x, y, &childX, &childY, &child);
  return child ? static_cast<WindowId>(ClientOf(child)) : 0;
}

WindowId XWindows::Foreground() const {
  if (WindowManagerRuns()) {
    const auto active = x_.Items(x_.root(), "_NET_ACTIVE_WINDOW");
    // Returns 0 when no window is active.
    return active.empty() ? 0 : static_cast<WindowId>(active[0]);
  }
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(x_.display(), &focus, &revert);
  // None, PointerRoot and the root mean no client window has the focus.
  if (focus == None || focus == PointerRoot || focus == x_.root()) return 0;
  // The focus may sit on a subwindow, so it is lifted to the root's child and then resolved to the
  // client inside.
  return static_cast<WindowId>(ClientOf(TopOf(focus)));
}

void XWindows::ShowDocks(bool show) const {
  const Atom dock = x_.atom("_NET_WM_WINDOW_TYPE_DOCK");
  // Hidden docks are withdrawn: no longer the window manager's clients, only the root's children.
  for (::Window child : RootChildren()) {
    const ::Window window = ClientOf(child);
    // The type is read from the client, not from a frame around it.
    if (!Contains(x_.Items(window, "_NET_WM_WINDOW_TYPE"), dock)) continue;
    if (show) {
      XMapWindow(x_.display(), window);
    } else {
      XWithdrawWindow(x_.display(), window, DefaultScreen(x_.display()));
      NoteWithdrawn(static_cast<WindowId>(window));
    }
  }
  // One sync covers all the maps and withdrawals above.
  x_.Sync();
}

void XWindows::NoteWithdrawn(WindowId window) const {
  if (withdrawn_) withdrawn_->Add(window);
}

int XWindows::LocalProcess(WindowId window) const {
  return ClientProcess(x_, window);
}

::Window XWindows::ClientOf(::Window window) const {
  // The window carrying WM_STATE is the client itself.
  if (!x_.Items(window, "WM_STATE").empty()) return window;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x_.display(), window, &root, &parent, &children, &count)) return window;
  ::Window client = 0;
  // Searches depth first, from the topmost child down, and returns the first descendant carrying
  // WM_STATE. It falls back to `window` itself when none is found or the query fails.
  for (unsigned i = count; i-- > 0 && !client;) {
    const ::Window found = ClientOf(children[i]);
    if (!x_.Items(found, "WM_STATE").empty()) client = found;
  }
  if (children) XFree(children);
  return client ? client : window;
}

::Window XWindows::TopOf(::Window window) const {
  for (;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x_.display(), window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    // Stops at the root's child. For the root itself the parent is 0, so the root is returned.
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

}  // namespace desktop
