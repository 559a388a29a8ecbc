#include "desktop/system_desktop.h"

#include <chrono>
#include <thread>

#include "desktop/machine.h"
#include "desktop/reboot.h"
#include "desktop/shell_words.h"
#include "desktop/show_state.h"

namespace desktop {

SystemDesktop::SystemDesktop(const std::string& display)
    : x_(display), windows_(x_, withdrawn_.get()), input_(x_), drawing_(x_), watchers_(withdrawn_) {}

std::vector<WindowId> SystemDesktop::TopLevelWindows() {
  return x_ ? windows_.TopLevels() : std::vector<WindowId>{};
}
bool SystemDesktop::IsWindow(WindowId window) {
  return x_ && windows_.Exists(window);
}
std::string SystemDesktop::WindowTitle(WindowId window) {
  return x_ ? windows_.Title(window) : std::string();
}
void SystemDesktop::SetWindowTitle(WindowId window, const std::string& title) {
  if (x_) windows_.SetTitle(window, title);
}
std::string SystemDesktop::WindowClass(WindowId window) {
  return x_ ? windows_.Class(window) : std::string();
}
std::optional<Rect> SystemDesktop::WindowRect(WindowId window) {
  return x_ ? windows_.OuterRect(window) : std::nullopt;
}
void SystemDesktop::SetWindowRect(WindowId window, const Rect& rect) {
  if (x_) windows_.SetOuterRect(window, rect);
}
void SystemDesktop::SetWindowOrder(WindowId window, StackOrder order) {
  if (x_) windows_.SetOrder(window, order);
}
bool SystemDesktop::MinimizeWindow(WindowId window) {
  return x_ && windows_.Iconify(window);
}
WindowId SystemDesktop::WindowAt(int x, int y) {
  return x_ ? windows_.At(x, y) : 0;
}
WindowId SystemDesktop::ForegroundWindow() {
  return x_ ? windows_.Foreground() : 0;
}
void SystemDesktop::ShowDocks(bool show) {
  if (x_) windows_.ShowDocks(show);
}
int SystemDesktop::WindowProcess(WindowId window) {
  return x_ ? windows_.LocalProcess(window) : 0;
}

void SystemDesktop::PressKey(int virtualKey) {
  if (x_) input_.PressKey(virtualKey);
}
void SystemDesktop::MovePointer(int x, int y) {
  if (x_) input_.MovePointer(x, y);
}
void SystemDesktop::SetButton(MouseButton button, bool down) {
  if (x_) input_.SetButton(button, down);
}
int SystemDesktop::PointerX() {
  int x = 0, y = 0;
  if (x_) input_.Pointer(x, y);
  return x;
}
int SystemDesktop::PointerY() {
  int x = 0, y = 0;
  if (x_) input_.Pointer(x, y);
  return y;
}

DeviceContext SystemDesktop::GetDC(WindowId window) {
  return x_ ? drawing_.Get(window) : 0;
}
void SystemDesktop::TextOut(DeviceContext dc, int x, int y, const std::string& text) {
  if (x_) drawing_.Text(dc, x, y, text);
}
void SystemDesktop::MoveTo(DeviceContext dc, int x, int y) {
  if (x_) drawing_.MoveTo(dc, x, y);
}
void SystemDesktop::LineTo(DeviceContext dc, int x, int y) {
  if (x_) drawing_.LineTo(dc, x, y);
}
void SystemDesktop::Ellipse(DeviceContext dc, int left, int top, int right, int bottom) {
  if (x_) drawing_.Ellipse(dc, left, top, right, bottom);
}
void SystemDesktop::BitBlt(DeviceContext target, int x, int y, int width, int height, DeviceContext source,
                           int sourceX, int sourceY, RasterOp op) {
  if (x_) drawing_.Blit(target, x, y, width, height, source, sourceX, sourceY, op);
}

bool SystemDesktop::Start(const std::string& commandLine, ShowState state) {
  const int pid = processes_.Spawn(SplitCommandLine(commandLine), true);
  if (pid < 0) return false;
  if (x_ && state != ShowState::kNormal) watchers_.Watch(DisplayString(x_.display()), pid, state);
  return true;
}

bool SystemDesktop::StartAndWait(const std::string& commandLine, ShowState state) {
  const int pid = processes_.Spawn(SplitCommandLine(commandLine), false);
  if (pid < 0) return false;
  if (x_ && state != ShowState::kNormal) {
    // Watch for the program's window while it runs, then wait without looking.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Processes::Ended(pid)) {
      if (ApplyShowState(windows_, pid, state) || std::chrono::steady_clock::now() >= deadline) {
        Processes::Wait(pid);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  Processes::Wait(pid);
  return true;
}

int SystemDesktop::OpenProcess(int pid) {
  return processes_.Open(pid);
}
bool SystemDesktop::CloseProcess(int handle) {
  return processes_.Close(handle);
}
bool SystemDesktop::KillProcess(int pid) {
  return Processes::Kill(pid);
}
bool SystemDesktop::Reboot() {
  return RequestReboot();
}

std::uint32_t SystemDesktop::TickCount() {
  return desktop::TickCount();
}
std::string SystemDesktop::UserName() {
  return EffectiveUserName();
}
std::string SystemDesktop::ComputerName() {
  return HostName();
}
bool SystemDesktop::NetworkUp() {
  return desktop::NetworkUp();
}
MemoryStatus SystemDesktop::Memory() {
  return ReadMemory();
}
std::optional<DiskClusters> SystemDesktop::Clusters(const std::string& path) {
  return ClustersOf(path);
}
std::optional<Volume> SystemDesktop::VolumeOf(const std::string& path) {
  return VolumeOfPath(path);
}
std::string SystemDesktop::TempDirectory() {
  return TemporaryDirectory();
}

}  // namespace desktop
