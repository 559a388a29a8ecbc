#pragma once

#include <memory>
#include <string>

#include "desktop/desktop.h"
#include "desktop/processes.h"
#include "desktop/show_state.h"
#include "desktop/x11/connection.h"
#include "desktop/x11/drawing.h"
#include "desktop/x11/input.h"
#include "desktop/x11/windows.h"

namespace desktop {

// The desktop of this machine: X11 on the display given (or $DISPLAY), Linux for the rest.
class SystemDesktop final : public Desktop {
 public:
  explicit SystemDesktop(const std::string& display = {});

  std::vector<WindowId> TopLevelWindows() override;
  bool IsWindow(WindowId window) override;
  std::string WindowTitle(WindowId window) override;
  void SetWindowTitle(WindowId window, const std::string& title) override;
  std::string WindowClass(WindowId window) override;
  std::optional<Rect> WindowRect(WindowId window) override;
  void SetWindowRect(WindowId window, const Rect& rect) override;
  void SetWindowOrder(WindowId window, StackOrder order) override;
  bool MinimizeWindow(WindowId window) override;
  WindowId WindowAt(int x, int y) override;
  WindowId ForegroundWindow() override;
  void ShowDocks(bool show) override;
  int WindowProcess(WindowId window) override;

  void PressKey(int virtualKey) override;
  void MovePointer(int x, int y) override;
  void SetButton(MouseButton button, bool down) override;
  int PointerX() override;
  int PointerY() override;

  DeviceContext GetDC(WindowId window) override;
  void TextOut(DeviceContext dc, int x, int y, const std::string& text) override;
  void MoveTo(DeviceContext dc, int x, int y) override;
  void LineTo(DeviceContext dc, int x, int y) override;
  void Ellipse(DeviceContext dc, int left, int top, int right, int bottom) override;
  void BitBlt(DeviceContext target, int x, int y, int width, int height, DeviceContext source, int sourceX,
              int sourceY, RasterOp op) override;

  bool Start(const std::string& commandLine, ShowState state) override;
  bool StartAndWait(const std::string& commandLine, ShowState state) override;
  int OpenProcess(int pid) override;
  bool CloseProcess(int handle) override;
  bool KillProcess(int pid) override;
  bool Reboot() override;

  std::uint32_t TickCount() override;
  std::string UserName() override;
  std::string ComputerName() override;
  bool NetworkUp() override;
  MemoryStatus Memory() override;
  std::optional<DiskClusters> Clusters(const std::string& path) override;
  std::optional<Volume> VolumeOf(const std::string& path) override;
  std::string SystemRoot() override { return "/usr"; }
  std::string SystemDirectory() override { return "/usr/bin"; }
  std::string TempDirectory() override;

 private:
  XConnection x_;
  std::shared_ptr<WithdrawnWindows> withdrawn_ = std::make_shared<WithdrawnWindows>();
  XWindows windows_;
  XInput input_;
  XDrawing drawing_;
  Processes processes_;
  ShowStateWatchers watchers_;
};

}  // namespace desktop
