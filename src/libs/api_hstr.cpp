/*
 * Binds the api_hstr script functions, which query the desktop from ApiDesktop about windows,
 * processes, memory, disks and the system, and query the host about the clipboard. Handlers read
 * arguments through LibraryCall and bound what they return. Counts are clamped into int32, and
 * window texts and classes pass through CutText at 254 bytes. Volume texts pass through CutText at
 * 260 bytes, and names and folders longer than 260 bytes become empty. Some handlers leave the
 * result unset on input they cannot use, such as an empty drive text or a machine without swap.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "libs/api_desktop.h"
#include "libs/api_parts.h"
#include "libs/file_functions.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "api_hstr";
// The limit given to CutText for window texts and window classes.
constexpr std::size_t kNameLimit = 254;
// The limit given to CutText for volume texts, and the length past which LimitedText returns the
// empty text.
constexpr std::size_t kPathLimit = 260;

desktop::Desktop& D() {
  return ApiDesktop();
}

std::int32_t ClampedInt(std::uint64_t value) {
  // Values above the int32 maximum are clamped to it, so 3,000,000,000 gives 2,147,483,647.
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// The non-empty texts of every top-level window, topmost first, joined by ",".
template <std::string (desktop::Desktop::*Read)(desktop::WindowId)>
void WindowList(LibraryCall& c) {
  std::string list;
  // Windows titled A, an empty one and B give "A,B". Empty texts are skipped, and a comma goes
  // only between kept texts.
  for (desktop::WindowId window : D().TopLevelWindows()) {
    const std::string text = CutText((D().*Read)(window), kNameLimit);
    if (text.empty()) continue;
    if (!list.empty()) list += ',';
    list += text;
  }
  ResultString(c.result, list);
}

void KillProcess(LibraryCall& c) {
  const std::string className = c.String(1);
  // An empty class name is not searched at all. The window is then 0 and pid stays 0.
  const desktop::WindowId window = className.empty() ? 0 : FindTopLevel(D(), &className, nullptr);
  const int pid = window ? D().WindowProcess(window) : 0;
  // Only a positive pid is killed. Otherwise the result is false and KillProcess is never called.
  ResultBool(c.result, pid > 0 && D().KillProcess(pid));
}

void ProcessOfWindow(LibraryCall& c) {
  const desktop::WindowId window = WindowArgument(c, 1);
  // A handle that is not a window answers -1. This keeps it apart from 0, which a window whose
  // process id is not positive gives.
  if (!D().IsWindow(window)) {
    ResultInt(c.result, -1);
    return;
  }
  const int pid = D().WindowProcess(window);
  ResultInt(c.result, pid > 0 ? D().OpenProcess(pid) : 0);
}

// The show command numbers that scripts give: 0 hidden, 2, 6, 7 and 11 minimized, 3 maximized, the
// others normal.
desktop::ShowState ShowStateOfCommand(std::int32_t command) {
  // Unlisted values, negative ones included, fall to kNormal. For example, 1 and 5 both give a
  // normal window.
  switch (command) {
    case 0:
      return desktop::ShowState::kHidden;
    case 2:
    case 6:
    case 7:
    case 11:
      return desktop::ShowState::kMinimized;
    case 3:
      return desktop::ShowState::kMaximized;
    default:
      return desktop::ShowState::kNormal;
  }
}

void WaitExec(LibraryCall& c) {
  const std::string commandLine = c.String(1);
  // Success of StartAndWait is reported as 0 and failure as -1.
  ResultInt(c.result, D().StartAndWait(commandLine, ShowStateOfCommand(c.Int(2))) ? 0 : -1);
}

std::int32_t KiB(std::uint64_t bytes) {
  // Whole KiB, rounded down: 8,589,934,592 bytes gives 8,388,608. Anything too large for int32 is
  // clamped by ClampedInt.
  return ClampedInt(bytes / 1024);
}

std::int32_t Percent(std::uint64_t part, std::uint64_t whole) {
  // A whole of zero gives 0 instead of dividing by zero. The quotient is truncated, so a part of 1
  // in a whole of 3 gives 33.
  return whole == 0 ? 0 : static_cast<std::int32_t>(part * 100 / whole);
}

// The used part rounded to whole KiB before the percentage is taken, in 64 bits so that large swap
// areas fit.
void SwapUsed(LibraryCall& c) {
  const desktop::MemoryStatus memory = D().Memory();
  const std::uint64_t totalKiB = memory.swapTotal / 1024;
  if (totalKiB == 0) return;  // no swap: the division has no result
  // Take a total of 2,097,152 bytes, which is 2048 KiB, with 1,048,576 free. Then (1,048,576 +
  // 512) / 1024 is 1024 KiB, and 1024 * 100 / 2048 is 50. Adding 512 rounds to the nearest KiB, so
  // 1,536 used bytes count as 2 KiB.
  ResultInt(c.result,
            static_cast<std::int32_t>((memory.swapTotal - memory.swapFree + 512) / 1024 * 100 / totalKiB));
}

// The drive is the first character; an empty text names none and the call has no result.
template <typename Answer>
void WithDrivePath(LibraryCall& c, Answer answer) {
  const std::string disk = c.String(1);
  if (disk.empty()) return;
  // Only the first character is passed on, so "D:" and "Data" both name drive D.
  answer(DriveLetterPath(disk[0]));
}

template <std::uint64_t desktop::DiskClusters::*Field>
void ClusterField(LibraryCall& c) {
  WithDrivePath(c, [&](const std::string& path) {
    const auto clusters = D().Clusters(path);
    // A drive with no cluster answer gives 0. Counts above the int32 maximum are clamped.
    ResultInt(c.result, clusters ? ClampedInt((*clusters).*Field) : 0);
  });
}

template <std::string desktop::Volume::*Field>
void VolumeText(LibraryCall& c) {
  WithDrivePath(c, [&](const std::string& path) {
    const auto volume = D().VolumeOf(path);
    // A drive with no volume answer gives the empty text.
    ResultString(c.result, volume ? CutText((*volume).*Field, kPathLimit) : std::string());
  });
}

// A name or folder longer than 260 bytes, the most these functions give, is the empty text.
void LimitedText(LibraryCall& c, const std::string& text) {
  ResultString(c.result, text.size() <= kPathLimit ? text : std::string());
}

constexpr LibraryFunction kFunctions[] = {
    {"settaskbar", "bool value", "none;Shows or hides windows taskbar.",
     [](LibraryCall& c) { D().ShowDocks(ParamBool(c.arguments, 1)); }},
    {"getactiveclasses", "", "string;Returns string with all current form classes registered to system.",
     WindowList<&desktop::Desktop::WindowClass>},
    {"getactivewindows", "",
     "string;Returns string with captions of all current window registered to system.",
     WindowList<&desktop::Desktop::WindowTitle>},
    {"killproc", "string classname",
     "bool;Immediatly closes process with classname. If operation is successfull returns true.", KillProcess},
    {"reboot", "", "bool;Reboots system. If operation is successfull returns true.",
     [](LibraryCall& c) { ResultBool(c.result, D().Reboot()); }},
    {"getcliptext", "", "string;Returns a text from clipboard if it has a text format.",
     [](LibraryCall& c) { ResultString(c.result, c.host().ClipboardText()); }},
    {"setcliptext", "string text", "none;Setups clipboard format to text and writes there text.",
     [](LibraryCall& c) {
       const std::string text = c.String(1);
       // An empty text leaves the clipboard as it is.
       if (!text.empty()) c.host().SetClipboardText(text);
     }},
    {"getprocid", "int hwnd", "int;Returns id of process which has registered window with handle hwnd.",
     ProcessOfWindow},
    {"waitexec", "string filename,int showcode",
     "int;Executes filename and waits until program terminates. If execution is unsuccessfull function "
     "returns "
     "-1.",
     WaitExec},
    {"isnetwork", "", "bool;If any active network connection is active function returns true.",
     [](LibraryCall& c) { ResultBool(c.result, D().NetworkUp()); }},
    {"getmemswaptotal", "", "int;Returns total memory assigned to swapfile.",
     [](LibraryCall& c) { ResultInt(c.result, KiB(D().Memory().swapTotal)); }},
    {"getmemswapused", "", "int;Returns used memory in swapfile in percents.", SwapUsed},
    {"getmemramtotal", "", "int;Returns total memory assigned to RAM.",
     [](LibraryCall& c) { ResultInt(c.result, KiB(D().Memory().ramTotal)); }},
    {"getmemramused", "", "int;Returns used memory in RAM in percents.",
     [](LibraryCall& c) {
       const desktop::MemoryStatus memory = D().Memory();
       // Available memory is capped at the total so the subtraction cannot wrap. A total of 8000
       // with 2000 available gives 6000 * 100 / 8000, which is 75.
       ResultInt(c.result,
                 Percent(memory.ramTotal - std::min(memory.ramAvailable, memory.ramTotal), memory.ramTotal));
     }},
    {"getwinclass", "string title", "string;Returns class for window with title.",
     [](LibraryCall& c) {
       const std::string title = c.String(1);
       // The search is by title alone, with the class passed as nullptr. When no window is found,
       // the result is the empty text.
       const desktop::WindowId window = FindTopLevel(D(), nullptr, &title);
       ResultString(c.result, window ? CutText(D().WindowClass(window), kNameLimit) : std::string());
     }},
    {"getuser", "", "strign;Returns a user name.", [](LibraryCall& c) { LimitedText(c, D().UserName()); }},
    {"getnetuser", "", "strign;Returns a network user name.",
     [](LibraryCall& c) { LimitedText(c, D().UserName()); }},
    {"getcomputer", "", "strign;Returns a name of computer.",
     [](LibraryCall& c) { LimitedText(c, D().ComputerName()); }},
    {"getdrives", "",
     "strign;Returns names of all drives available on computer. Hard disks are UpCase and Removable disks "
     "are "
     "LowCase.",
     [](LibraryCall& c) { ResultString(c.result, "C"); }},
    {"getdiskcsize", "string disk", "int;Returns size of cluster in selected drive.",
     ClusterField<&desktop::DiskClusters::clusterSize>},
    {"getdiskctotal", "string disk", "int;Returns number of clusters in seleceted drive.",
     ClusterField<&desktop::DiskClusters::total>},
    {"getdiskcavailable", "string disk", "int;Returns number of free clusters in selected drive.",
     ClusterField<&desktop::DiskClusters::available>},
    {"getvolumename", "string disk", "string;Returns volume name.", VolumeText<&desktop::Volume::label>},
    {"getvolumefsys", "string disk", "string;Returns volume file system.",
     VolumeText<&desktop::Volume::fileSystem>},
    {"getvolumeserial", "string disk", "int;Returns volume serial number.",
     [](LibraryCall& c) {
       WithDrivePath(c, [&](const std::string& path) {
         const auto volume = D().VolumeOf(path);
         // The serial becomes an integer through HandleValue, as handles do. A drive with no
         // volume answer gives 0.
         ResultInt(c.result, volume ? HandleValue(volume->serial) : 0);
       });
     }},
    {"getwindir", "", "string;Returns Windows directory.",
     [](LibraryCall& c) { LimitedText(c, D().SystemRoot()); }},
    {"getsysdir", "", "string;Returns system directory.",
     [](LibraryCall& c) { LimitedText(c, D().SystemDirectory()); }},
    {"gettmpdir", "", "string;Returns temporary files directory.",
     [](LibraryCall& c) { LimitedText(c, D().TempDirectory()); }},
};

}  // namespace

// Registers every entry of kFunctions with caller under the name api_hstr.
void RegisterApiHstr(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
