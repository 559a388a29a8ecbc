/*
 * Tests the script functions that reach the desktop by running small scripts through the engine's
 * line parser, against a gMock desktop and a host that records what it is given. Each test sets
 * calls or default answers on FakeDesktop, runs statements as the body of main(), and checks the
 * texts passed to showmessage, which Run returns, along with the error codes caught by the hook.
 * The fixture installs the fake desktop, the error hook and script diagnostics in its constructor
 * and removes them in its destructor, because all three are global and would otherwise reach later
 * tests.
 */
#include "libs/api_libraries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "libs/api_desktop.h"
#include "libs/std_libraries.h"

namespace {

using desktop::MouseButton;
using desktop::RasterOp;
using desktop::Rect;
using desktop::ShowState;
using desktop::StackOrder;
using desktop::WindowId;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::NiceMock;
using ::testing::Return;

// Wrapped in NiceMock by the fixture, so calls a test does not mention return default values (0,
// false, empty, nullopt) without warnings. Once a test sets an EXPECT_CALL on a method, any call
// to it that matches none of the expectations fails the test.
class FakeDesktop : public desktop::Desktop {
 public:
  MOCK_METHOD(std::vector<WindowId>, TopLevelWindows, (), (override));
  MOCK_METHOD(bool, IsWindow, (WindowId), (override));
  MOCK_METHOD(std::string, WindowTitle, (WindowId), (override));
  MOCK_METHOD(void, SetWindowTitle, (WindowId, const std::string&), (override));
  MOCK_METHOD(std::string, WindowClass, (WindowId), (override));
  MOCK_METHOD(std::optional<Rect>, WindowRect, (WindowId), (override));
  MOCK_METHOD(void, SetWindowRect, (WindowId, const Rect&), (override));
  MOCK_METHOD(void, SetWindowOrder, (WindowId, StackOrder), (override));
  MOCK_METHOD(bool, MinimizeWindow, (WindowId), (override));
  MOCK_METHOD(WindowId, WindowAt, (int, int), (override));
  MOCK_METHOD(WindowId, ForegroundWindow, (), (override));
  MOCK_METHOD(void, ShowDocks, (bool), (override));
  MOCK_METHOD(int, WindowProcess, (WindowId), (override));
  MOCK_METHOD(void, PressKey, (int), (override));
  MOCK_METHOD(void, MovePointer, (int, int), (override));
  MOCK_METHOD(void, SetButton, (MouseButton, bool), (override));
  MOCK_METHOD(int, PointerX, (), (override));
  MOCK_METHOD(int, PointerY, (), (override));
  MOCK_METHOD(desktop::DeviceContext, GetDC, (WindowId), (override));
  MOCK_METHOD(void, TextOut, (desktop::DeviceContext, int, int, const std::string&), (override));
  MOCK_METHOD(void, MoveTo, (desktop::DeviceContext, int, int), (override));
  MOCK_METHOD(void, LineTo, (desktop::DeviceContext, int, int), (override));
  MOCK_METHOD(void, Ellipse, (desktop::DeviceContext, int, int, int, int), (override));
  MOCK_METHOD(void, BitBlt,
              (desktop::DeviceContext, int, int, int, int, desktop::DeviceContext, int, int, RasterOp),
              (override));
  MOCK_METHOD(bool, Start, (const std::string&, ShowState), (override));
  MOCK_METHOD(bool, StartAndWait, (const std::string&, ShowState), (override));
  MOCK_METHOD(int, OpenProcess, (int), (override));
  MOCK_METHOD(bool, CloseProcess, (int), (override));
  MOCK_METHOD(bool, KillProcess, (int), (override));
  MOCK_METHOD(bool, Reboot, (), (override));
  MOCK_METHOD(std::uint32_t, TickCount, (), (override));
  MOCK_METHOD(std::string, UserName, (), (override));
  MOCK_METHOD(std::string, ComputerName, (), (override));
  MOCK_METHOD(bool, NetworkUp, (), (override));
  MOCK_METHOD(desktop::MemoryStatus, Memory, (), (override));
  MOCK_METHOD(std::optional<desktop::DiskClusters>, Clusters, (const std::string&), (override));
  MOCK_METHOD(std::optional<desktop::Volume>, VolumeOf, (const std::string&), (override));
  MOCK_METHOD(std::string, SystemRoot, (), (override));
  MOCK_METHOD(std::string, SystemDirectory, (), (override));
  MOCK_METHOD(std::string, TempDirectory, (), (override));
};

// Prints what scripts show and keeps a clipboard.
class RecordingHost : public engine::SilentHost {
 public:
  // Texts are kept in call order and are never cleared, so they add up across Runs within one
  // test.
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override {
    clipboard = text;
    // The count shows whether a script write reached the host at all, which the clipboard test
    // needs.
    ++clipboardWrites;
  }
  void OpenDocument(const std::string& text) override { opened.push_back(text); }

  std::vector<std::string> shown;
  std::vector<std::string> opened;
  std::string clipboard;
  int clipboardWrites = 0;
};

class ApiLibrariesTest : public ::testing::Test {
 protected:
  ApiLibrariesTest() {
    // Installed before Run registers the libraries, and undone in the destructor in the same
    // order.
    libs::SetApiDesktop(&desktop);
    engine::SetErrorHook(
        [this](int code, const std::string&, const std::string&) { errors.push_back(code); });
    engine::SetScriptDiagnostics(true);
  }
  ~ApiLibrariesTest() override {
    libs::SetApiDesktop(nullptr);
    engine::SetErrorHook(nullptr);
    engine::SetScriptDiagnostics(false);
  }

  // Runs the statements as the body of main().
  std::vector<std::string> Run(const std::string& body) {
    // Each Run builds a new parser but reuses `host`, so the returned list also holds texts shown
    // by earlier Runs in the same test.
    engine::TCLineParser program;
    program.SetHost(host);
    // The standard libraries are registered before the API libraries, and DeclareLibraries comes
    // after both.
    libs::RegisterStdLibraries(program.StaticCaller());
    libs::RegisterApiLibraries(program.StaticCaller());
    program.StaticCaller().DeclareLibraries();
    // Run("x;") runs "main()\r\n{\r\nx;\r\n}\r\n".
    program.Run("main()\r\n{\r\n" + body + "\r\n}\r\n");
    return host.shown;
  }

  NiceMock<FakeDesktop> desktop;
  RecordingHost host;
  std::vector<int> errors;
};

TEST_F(ApiLibrariesTest, WinexecTranslatesTheShowConstantsAndIgnoresOthers) {
  // The number 2 gives the same state as swmaximized, while 0 and 5 start nothing at all.
  EXPECT_CALL(desktop, Start("prog a", ShowState::kMinimized));
  EXPECT_CALL(desktop, Start("prog b", ShowState::kMaximized));
  EXPECT_CALL(desktop, Start("prog c", ShowState::kHidden));
  EXPECT_CALL(desktop, Start("prog d", ShowState::kNormal));
  EXPECT_CALL(desktop, Start("prog x", _)).Times(0);
  Run("winexec(\"prog a\", swminimized); winexec(\"prog b\", 2); winexec(\"prog c\", swhide);"
      "winexec(\"prog d\", swnormal); winexec(\"prog x\", 0); winexec(\"prog x\", 5);");
}

TEST_F(ApiLibrariesTest, WaitexecTakesThePlatformsShowNumbersAndYieldsZeroOrMinusOne) {
  // waitexec uses its own numbering (0 hidden, 1 normal, 2 minimized), unlike winexec where 2 is
  // maximized; success is shown as "0" and failure as "-1".
  EXPECT_CALL(desktop, StartAndWait("prog", ShowState::kHidden)).WillOnce(Return(true));
  EXPECT_CALL(desktop, StartAndWait("prog", ShowState::kMinimized)).WillOnce(Return(true));
  EXPECT_CALL(desktop, StartAndWait("missing", ShowState::kNormal)).WillOnce(Return(false));
  EXPECT_THAT(Run("showmessage(waitexec(\"prog\", 0)); showmessage(waitexec(\"prog\", 2));"
                  "showmessage(waitexec(\"missing\", 1));"),
              ElementsAre("0", "0", "-1"));
}

TEST_F(ApiLibrariesTest, MouseButtonsOutsideOneToThreeSendNothing) {
  // Because SetButton has expectations, the calls for buttons 0 and 4 would fail the test as
  // unexpected, so the test passes only if they send nothing.
  EXPECT_CALL(desktop, SetButton(MouseButton::kRight, true));
  EXPECT_CALL(desktop, SetButton(MouseButton::kRight, false));
  EXPECT_CALL(desktop, SetButton(MouseButton::kLeft, false));
  Run("mousedown(0); mousedown(4); mousedown(mbright); mouseup(mbright); mouseup(mbleft);");
}

TEST_F(ApiLibrariesTest, FindwindowComparesIgnoringCaseAndLeavesOutEmptyCriteria) {
  // Windows are searched in the order TopLevelWindows gives: "NOTES" matches windows 7 and 8 and
  // yields 7, "Editor" with "Pictures" matches none and yields 0, and getwinclass finds a window
  // by title and gives "" for an unknown one.
  ON_CALL(desktop, TopLevelWindows()).WillByDefault(Return(std::vector<WindowId>{7, 8, 9}));
  ON_CALL(desktop, WindowClass(7)).WillByDefault(Return("Editor"));
  ON_CALL(desktop, WindowTitle(7)).WillByDefault(Return("Notes"));
  ON_CALL(desktop, WindowClass(8)).WillByDefault(Return("Viewer"));
  ON_CALL(desktop, WindowTitle(8)).WillByDefault(Return("Notes"));
  ON_CALL(desktop, WindowClass(9)).WillByDefault(Return("Viewer"));
  ON_CALL(desktop, WindowTitle(9)).WillByDefault(Return("Pictures"));
  EXPECT_THAT(Run("showmessage(findwindow(\"viewer\", \"\")); showmessage(findwindow(\"\", \"NOTES\"));"
                  "showmessage(findwindow(\"VIEWER\", \"pictures\")); showmessage(findwindow(\"Editor\", "
                  "\"Pictures\"));"
                  "showmessage(getwinclass(\"pictures\")); showmessage(getwinclass(\"none\"));"),
              ElementsAre("8", "7", "9", "0", "Viewer", ""));
}

TEST_F(ApiLibrariesTest, FindwindowWithNoCriteriaSearchesNothing) {
  // Both criteria empty gives 0 without listing any windows.
  EXPECT_CALL(desktop, TopLevelWindows()).Times(0);
  EXPECT_THAT(Run("showmessage(findwindow(\"\", \"\"));"), ElementsAre("0"));
}

TEST_F(ApiLibrariesTest, WindowListsSkipEmptyTextsAndEscapeNoCommas) {
  // Window 2 has no title and windows 1 and 3 have no class, so each list leaves those out; the
  // 300-character class comes out cut to 254, and "Two, three" keeps its comma inside the list.
  ON_CALL(desktop, TopLevelWindows()).WillByDefault(Return(std::vector<WindowId>{1, 2, 3}));
  ON_CALL(desktop, WindowTitle(1)).WillByDefault(Return("One"));
  ON_CALL(desktop, WindowTitle(3)).WillByDefault(Return("Two, three"));
  ON_CALL(desktop, WindowClass(2)).WillByDefault(Return(std::string(300, 'c')));
  EXPECT_THAT(Run("showmessage(getactivewindows()); showmessage(getactiveclasses());"),
              ElementsAre("One,Two, three", std::string(254, 'c')));
}

TEST_F(ApiLibrariesTest, SettingOneEdgeOrDimensionKeepsTheRest) {
  // The Rect fields are left, top, width and height; each setter reads the current rect and
  // replaces one field. Window 6 has no rect, so its setter does nothing and getwindowwidth(0)
  // shows "0".
  ON_CALL(desktop, WindowRect(5)).WillByDefault(Return(Rect{10, 20, 300, 200}));
  EXPECT_CALL(desktop, SetWindowRect(5, Rect{100, 20, 300, 200}));
  EXPECT_CALL(desktop, SetWindowRect(5, Rect{10, 7, 300, 200}));
  EXPECT_CALL(desktop, SetWindowRect(5, Rect{10, 20, 50, 200}));
  EXPECT_CALL(desktop, SetWindowRect(5, Rect{10, 20, 300, 60}));
  EXPECT_CALL(desktop, SetWindowRect(6, _)).Times(0);
  EXPECT_THAT(Run("setwindowleft(5, 100); setwindowtop(5, 7); setwindowwidth(5, 50); setwindowheight(5, 60);"
                  "setwindowleft(6, 1); showmessage(getwindowwidth(5)); showmessage(getwindowwidth(0));"),
              ElementsAre("300", "0"));
}

TEST_F(ApiLibrariesTest, SetwindoworderAlsoMovesTheWindowToTheCorner) {
  // Only the two named orders act, each also moving the window to 0,0 at its old size; 9 and 0
  // call neither SetWindowOrder nor SetWindowRect, as the count of 2 confirms.
  ON_CALL(desktop, WindowRect(5)).WillByDefault(Return(Rect{10, 20, 300, 200}));
  EXPECT_CALL(desktop, SetWindowOrder(5, StackOrder::kTopmost));
  EXPECT_CALL(desktop, SetWindowOrder(5, StackOrder::kBottom));
  EXPECT_CALL(desktop, SetWindowRect(5, Rect{0, 0, 300, 200})).Times(2);
  Run("setwindoworder(5, hwndtopmost); setwindoworder(5, hwndbottom); setwindoworder(5, 9); "
      "setwindoworder(5, 0);");
}

TEST_F(ApiLibrariesTest, BitbltCopiesForEveryUnknownOperation) {
  // Each round adds one expectation and runs a fresh script; 0, 1 and 7 all give kCopy, while 2 to
  // 6 each have their own operation.
  for (auto [rop, op] : {std::pair{0, RasterOp::kCopy},
                         {1, RasterOp::kCopy},
                         {7, RasterOp::kCopy},
                         {2, RasterOp::kXor},
                         {3, RasterOp::kInvertDestination},
                         {4, RasterOp::kAndBrush},
                         {5, RasterOp::kBlack},
                         {6, RasterOp::kWhite}}) {
    EXPECT_CALL(desktop, BitBlt(1, 2, 3, 4, 5, 6, 7, 8, op));
    Run("bitblt(1, 2, 3, 4, 5, 6, 7, 8, " + std::to_string(rop) + ");");
  }
}

TEST_F(ApiLibrariesTest, ProcessHandlesComeFromWindowsOnly) {
  // getprocid(0) is not a window and gives -1; window 5 leads to process 1234 and handle 17;
  // window 6 has no process set, so every call on it returns 0 and "0" is shown. closehandle(1)
  // fails because CloseProcess defaults to false.
  ON_CALL(desktop, IsWindow(5)).WillByDefault(Return(true));
  ON_CALL(desktop, IsWindow(6)).WillByDefault(Return(true));
  ON_CALL(desktop, WindowProcess(5)).WillByDefault(Return(1234));
  ON_CALL(desktop, OpenProcess(1234)).WillByDefault(Return(17));
  ON_CALL(desktop, CloseProcess(17)).WillByDefault(Return(true));
  EXPECT_THAT(Run("showmessage(getprocid(0)); showmessage(getprocid(5)); showmessage(getprocid(6));"
                  "showmessage(closehandle(17)); showmessage(closehandle(1));"),
              ElementsAre("-1", "17", "0", "true", "false"));
}

TEST_F(ApiLibrariesTest, KillprocFindsTheWindowByClass) {
  // killproc matches the class, ignoring case: "title" fails even though the title is "Title", an
  // empty name fails, and "victim" kills process 1234 exactly once.
  ON_CALL(desktop, TopLevelWindows()).WillByDefault(Return(std::vector<WindowId>{5}));
  ON_CALL(desktop, WindowClass(5)).WillByDefault(Return("Victim"));
  ON_CALL(desktop, WindowTitle(5)).WillByDefault(Return("Title"));
  ON_CALL(desktop, WindowProcess(5)).WillByDefault(Return(1234));
  EXPECT_CALL(desktop, KillProcess(1234)).WillOnce(Return(true));
  EXPECT_THAT(Run("showmessage(killproc(\"title\")); showmessage(killproc(\"\")); "
                  "showmessage(killproc(\"victim\"));"),
              ElementsAre("false", "false", "true"));
}

TEST_F(ApiLibrariesTest, RebootReportsWhetherTheRequestWasAccepted) {
  // The two successive answers reach the script as "false" and then "true".
  EXPECT_CALL(desktop, Reboot()).WillOnce(Return(false)).WillOnce(Return(true));
  EXPECT_THAT(Run("showmessage(reboot()); showmessage(reboot());"), ElementsAre("false", "true"));
}

TEST_F(ApiLibrariesTest, SwapUseIsRoundedToWholeKibAndHasNoResultWithoutSwap) {
  // The fields are RAM total, RAM free, swap total and swap free. Of 6 GiB of swap, 4608 MiB is
  // free, so 1536 MiB is used, which is 25 percent. With no swap, the call sends code 48 to the
  // hook, and `used` ends as 0, not its earlier 7.
  EXPECT_CALL(desktop, Memory())
      .WillOnce(Return(desktop::MemoryStatus{8ull << 30, 2ull << 30, 6ull << 30, 4608ull << 20}))
      .WillOnce(Return(desktop::MemoryStatus{8ull << 30, 2ull << 30, 0, 0}));
  EXPECT_THAT(Run("showmessage(getmemswapused()); int used = 7; used = getmemswapused(); showmessage(used);"),
              ElementsAre("25", "0"));
  EXPECT_THAT(errors, ElementsAre(48));
}

TEST_F(ApiLibrariesTest, MemoryInKibAndPercent) {
  // 8 GiB is 8388608 KiB, (8 - 2) / 8 of RAM in use is 75 percent, and 1 GiB of swap is 1048576
  // KiB.
  ON_CALL(desktop, Memory())
      .WillByDefault(Return(desktop::MemoryStatus{8ull << 30, 2ull << 30, 1ull << 30, 1ull << 30}));
  EXPECT_THAT(
      Run("showmessage(getmemramtotal()); showmessage(getmemramused()); showmessage(getmemswaptotal());"),
      ElementsAre("8388608", "75", "1048576"));
}

TEST_F(ApiLibrariesTest, DrivesFollowTheFileLibrarysMapping) {
  // "c", "C:\\" and "C" all reach "/", while "D" reaches "" and yields 0. The cluster size is
  // 4096, and the 5000000000 total is above the script int range, so it shows as 2147483647. The
  // serial 0xDEADBEEF is shown as the signed 32-bit value -559038737. VolumeOf expects only "/",
  // so an empty drive must give "" without querying any other path.
  EXPECT_CALL(desktop, Clusters("/"))
      .WillRepeatedly(Return(desktop::DiskClusters{4096, 5000000000ull, 1000}));
  EXPECT_CALL(desktop, Clusters("")).WillRepeatedly(Return(std::nullopt));
  EXPECT_CALL(desktop, VolumeOf("/")).WillRepeatedly(Return(desktop::Volume{"root", "ext4", 0xDEADBEEF}));
  EXPECT_THAT(Run("showmessage(getdrives()); showmessage(getdiskcsize(\"c\")); "
                  "showmessage(getdiskctotal(\"C:\\\\\"));"
                  "showmessage(getdiskcavailable(\"C\")); showmessage(getdiskcsize(\"D\"));"
                  "showmessage(getvolumename(\"c\")); showmessage(getvolumefsys(\"C\")); "
                  "showmessage(getvolumeserial(\"C\"));"
                  "showmessage(\"[\" + getvolumename(\"\") + \"]\");"),
              ElementsAre("C", "4096", "2147483647", "1000", "0", "root", "ext4", "-559038737", "[]"));
}

TEST_F(ApiLibrariesTest, ClipboardAndDocumentsGoThroughTheHost) {
  // setcliptext("") leaves the host clipboard untouched, so "before" is still read and only one
  // write is counted; shelltodoc passes its text, space included, to the host unchanged.
  host.clipboard = "before";
  EXPECT_THAT(
      Run("setcliptext(\"\"); showmessage(getcliptext()); setcliptext(\"abc\"); showmessage(getcliptext());"
          "shelltodoc(\"https://example.org/a b\");"),
      ElementsAre("before", "abc"));
  EXPECT_EQ(host.clipboardWrites, 1);
  EXPECT_THAT(host.opened, ElementsAre("https://example.org/a b"));
}

TEST_F(ApiLibrariesTest, KeysUseTheLowByteAndWindowsTheirHandles) {
  // 321 is 0x141, and only its low byte 0x41 is pressed; the handle 0x1C00001 shows as 29360129,
  // closewindow minimizes the window, and a handle of 0 or no foreground window gives "false" and
  // "0".
  EXPECT_CALL(desktop, PressKey(0x41));
  EXPECT_CALL(desktop, MovePointer(640, 480));
  ON_CALL(desktop, WindowAt(3, 4)).WillByDefault(Return(0x1C00001));
  ON_CALL(desktop, MinimizeWindow(0x1C00001)).WillByDefault(Return(true));
  EXPECT_THAT(
      Run("keypress(321); setmousepos(640, 480); int h = getwindowfrompoint(3, 4); showmessage(h);"
          "showmessage(closewindow(h)); showmessage(closewindow(0)); showmessage(getactivewindow());"),
      ElementsAre("29360129", "true", "false", "0"));
}

}  // namespace
