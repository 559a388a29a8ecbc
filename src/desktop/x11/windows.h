#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/x11/connection.h"
#include "desktop/x11/frame_extents.h"

namespace desktop {

// The windows a program withdrew (hid) itself, which a window manager no longer lists; shared
// between the threads that hide windows for it.
class WithdrawnWindows {
 public:
  void Add(WindowId window);
  std::vector<WindowId> List() const;

 private:
  mutable std::mutex lock_;
  std::vector<WindowId> windows_;
};

// Top-level windows through the window manager's requests where one runs (EWMH), directly
// otherwise. Changes that go through a window manager are waited for, briefly, so that a script
// reads back what it set.
class XWindows {
 public:
  // Windows withdrawn through this object are noted in `withdrawn`, when given.
  explicit XWindows(const XConnection& x, WithdrawnWindows* withdrawn = nullptr)
      : x_(x), withdrawn_(withdrawn) {}

  bool WindowManagerRuns() const;
  // Client windows, topmost first: the window manager's clients, then the withdrawn ones (those the
  // root's children show with WM_STATE withdrawn, and those noted as withdrawn here); with no window
  // manager the root's children, hidden ones included. Windows that only serve a toolkit's plumbing
  // (override-redirect, input-only, or unmapped with neither WM_STATE nor WM_CLASS) are left out.
  std::vector<WindowId> TopLevels() const;
  bool Exists(WindowId window) const;
  bool Viewable(WindowId window) const;
  // _NET_WM_NAME, else WM_NAME, as UTF-8.
  std::string Title(WindowId window) const;
  void SetTitle(WindowId window, const std::string& title) const;
  // The class part of WM_CLASS.
  std::string Class(WindowId window) const;
  std::optional<Rect> OuterRect(WindowId window) const;
  void SetOuterRect(WindowId window, const Rect& rect) const;
  // The window manager's frame around `window`, asked for (_NET_REQUEST_FRAME_EXTENTS) while the
  // window is not mapped yet; nothing when no window manager runs or it does not tell.
  std::optional<FrameExtents> ExpectedFrame(WindowId window) const;
  void SetOrder(WindowId window, StackOrder order) const;
  bool Iconify(WindowId window) const;
  void SetShowState(WindowId window, ShowState state) const;
  WindowId At(int x, int y) const;
  WindowId Foreground() const;
  void ShowDocks(bool show) const;
  // The process of the window's client when the X server or a checked _NET_WM_PID vouches for
  // one on this machine; 0 otherwise.
  int LocalProcess(WindowId window) const;

 private:
  ::Window ClientOf(::Window window) const;
  bool IsClientWindow(::Window window) const;
  std::vector<::Window> RootChildren() const;
  std::vector<WindowId> Withdrawn(const std::vector<WindowId>& managed) const;
  void NoteWithdrawn(WindowId window) const;
  ::Window TopOf(::Window window) const;
  bool Supports(const char* hint) const;
  bool HasState(WindowId window, const char* state) const;
  void ChangeState(WindowId window, bool add, const char* state, const char* second = nullptr) const;
  void Restack(WindowId window, int detail) const;
  std::vector<WindowId> Stacking() const;

  const XConnection& x_;
  WithdrawnWindows* withdrawn_;
};

}  // namespace desktop
