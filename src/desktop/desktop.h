#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the system libraries ask of the desktop and the machine. The real answer comes from X11 and
// Linux (SystemDesktop); tests put a fake in its place. Without an X display every window, input
// and drawing operation gives its neutral result: 0, false, an empty text, no effect.
namespace desktop {

// The X id of a top-level client window; 0 is none.
using WindowId = std::uint32_t;

// Outer rectangle (frame included) in root coordinates.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ShowState { kHidden, kNormal, kMinimized, kMaximized };
enum class StackOrder { kBottom, kNoTopmost, kTop, kTopmost };
enum class MouseButton { kLeft = 1, kMiddle = 2, kRight = 3 };
enum class RasterOp { kCopy, kXor, kInvertDestination, kAndBrush, kBlack, kWhite };

// A drawing context handle: an index into the layer's table; 0 is none.
using DeviceContext = std::int32_t;

// Bytes.
struct MemoryStatus {
  std::uint64_t ramTotal = 0;
  std::uint64_t ramAvailable = 0;
  std::uint64_t swapTotal = 0;
  std::uint64_t swapFree = 0;
};

struct DiskClusters {
  std::uint64_t clusterSize = 0;
  std::uint64_t total = 0;
  std::uint64_t available = 0;
};

struct Volume {
  std::string label;
  std::string fileSystem;
  std::uint32_t serial = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Windows: top-level client windows, topmost first.
  virtual std::vector<WindowId> TopLevelWindows() = 0;
  virtual bool IsWindow(WindowId window) = 0;
  virtual std::string WindowTitle(WindowId window) = 0;
  virtual void SetWindowTitle(WindowId window, const std::string& title) = 0;
  virtual std::string WindowClass(WindowId window) = 0;
  virtual std::optional<Rect> WindowRect(WindowId window) = 0;
  virtual void SetWindowRect(WindowId window, const Rect& rect) = 0;
  virtual void SetWindowOrder(WindowId window, StackOrder order) = 0;
  // True when the window ended up minimized.
  virtual bool MinimizeWindow(WindowId window) = 0;
  virtual WindowId WindowAt(int x, int y) = 0;
  // The window the user works in, of any program.
  virtual WindowId ForegroundWindow() = 0;
  // Shows or hides the dock windows (panels, task bars).
  virtual void ShowDocks(bool show) = 0;
  // The local process that owns the window; 0 when unknown.
  virtual int WindowProcess(WindowId window) = 0;

  // Input, delivered before the call returns.
  virtual void PressKey(int virtualKey) = 0;
  virtual void MovePointer(int x, int y) = 0;
  virtual void SetButton(MouseButton button, bool down) = 0;
  virtual int PointerX() = 0;
  virtual int PointerY() = 0;

  // Drawing. GetDC(0) draws over the whole screen; 0 is returned for a window that is not one.
  virtual DeviceContext GetDC(WindowId window) = 0;
  virtual void TextOut(DeviceContext dc, int x, int y, const std::string& text) = 0;
  virtual void MoveTo(DeviceContext dc, int x, int y) = 0;
  virtual void LineTo(DeviceContext dc, int x, int y) = 0;
  virtual void Ellipse(DeviceContext dc, int left, int top, int right, int bottom) = 0;
  virtual void BitBlt(DeviceContext target, int x, int y, int width, int height, DeviceContext source,
                      int sourceX, int sourceY, RasterOp op) = 0;

  // Processes. A command line is split into program and arguments; no shell is involved.
  // Start gives false when the program cannot be started; it does not wait.
  virtual bool Start(const std::string& commandLine, ShowState state) = 0;
  // Waits for the program to end; false when it cannot be started.
  virtual bool StartAndWait(const std::string& commandLine, ShowState state) = 0;
  // A handle to the process: a descriptor that only CloseProcess closes; 0 when it cannot be opened.
  virtual int OpenProcess(int pid) = 0;
  // False for anything OpenProcess did not hand out.
  virtual bool CloseProcess(int handle) = 0;
  virtual bool KillProcess(int pid) = 0;
  // Asks the login manager to restart the machine; true when it accepted.
  virtual bool Reboot() = 0;

  // The machine.
  virtual std::uint32_t TickCount() = 0;
  virtual std::string UserName() = 0;
  virtual std::string ComputerName() = 0;
  virtual bool NetworkUp() = 0;
  virtual MemoryStatus Memory() = 0;
  // Of the file system that holds `path`.
  virtual std::optional<DiskClusters> Clusters(const std::string& path) = 0;
  virtual std::optional<Volume> VolumeOf(const std::string& path) = 0;
  virtual std::string SystemRoot() = 0;
  virtual std::string SystemDirectory() = 0;
  // Ends in "/".
  virtual std::string TempDirectory() = 0;
};

}  // namespace desktop
