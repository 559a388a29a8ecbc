#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/system_desktop.h"
#include "x_session.h"

namespace {

using desktop::Rect;
using desktop::StackOrder;
using desktop_test::XServer;

// Every case runs without a window manager and under openbox.
class WindowsTest : public ::testing::TestWithParam<bool> {
 protected:
  bool managed() const { return GetParam(); }

  XServer server{GetParam()};
  desktop::SystemDesktop desktop{server.display()};
  desktop::XConnection x{server.display()};
};

INSTANTIATE_TEST_SUITE_P(Desktop, WindowsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Openbox" : "NoWindowManager"; });

TEST_P(WindowsTest, ListsReadsTitlesAndClassesTopmostFirst) {
  auto first = server.OpenWindow("Alpha One", "LumaFirst", 10, 20, 300, 200);
  const desktop::WindowId alpha = server.LastWindow();
  auto second = server.OpenWindow("Beta, Two", "LumaSecond", 400, 20, 200, 100);
  const desktop::WindowId beta = server.LastWindow();

  // A window manager restacks a new window a moment after it shows.
  std::vector<desktop::WindowId> windows;
  EXPECT_TRUE(desktop_test::WaitUntil([&] {
    windows = desktop.TopLevelWindows();
    return std::ranges::find(windows, beta) < std::ranges::find(windows, alpha);
  }));
  ASSERT_EQ(std::ranges::count(windows, alpha), 1);
  ASSERT_EQ(std::ranges::count(windows, beta), 1);
  EXPECT_EQ(desktop.WindowTitle(alpha), "Alpha One");
  EXPECT_EQ(desktop.WindowClass(beta), "LumaSecond");
  EXPECT_TRUE(desktop.IsWindow(alpha));
  EXPECT_FALSE(desktop.IsWindow(0));
  EXPECT_EQ(desktop.WindowProcess(alpha), first->pid());
}

TEST_P(WindowsTest, SetsTitlesInUtf8) {
  auto window = server.OpenWindow("Old", "LumaTitle", 10, 20, 200, 100);
  desktop.SetWindowTitle(server.LastWindow(),
                         "Neue \xc3\x9c"
                         "berschrift");
  EXPECT_EQ(desktop.WindowTitle(server.LastWindow()),
            "Neue \xc3\x9c"
            "berschrift");
}

TEST_P(WindowsTest, OuterRectangleIncludesTheFrameAndMovesAsAWhole) {
  auto window = server.OpenWindow("Moved", "LumaMove", 10, 20, 300, 200);
  const desktop::WindowId id = server.LastWindow();
  const std::optional<Rect> before = desktop.WindowRect(id);
  ASSERT_TRUE(before);
  if (managed()) {
    EXPECT_GT(before->width, 300);
    EXPECT_GT(before->height, 200);
  } else {
    EXPECT_EQ(*before, (Rect{10, 20, 300, 200}));
  }

  desktop.SetWindowRect(id, {100, before->top, before->width, before->height});
  EXPECT_EQ(desktop.WindowRect(id), (Rect{100, before->top, before->width, before->height}));
  desktop.SetWindowRect(id, {100, 50, before->width + 40, before->height - 30});
  EXPECT_EQ(desktop.WindowRect(id), (Rect{100, 50, before->width + 40, before->height - 30}));
  EXPECT_FALSE(desktop.WindowRect(0));
}

TEST_P(WindowsTest, RaisesLowersAndKeepsTopmostWindowsAbove) {
  auto first = server.OpenWindow("Lower", "LumaA", 10, 20, 200, 100);
  const desktop::WindowId a = server.LastWindow();
  auto second = server.OpenWindow("Upper", "LumaB", 60, 40, 200, 100);
  const desktop::WindowId b = server.LastWindow();

  desktop.SetWindowOrder(a, StackOrder::kTop);
  EXPECT_EQ(desktop.TopLevelWindows().front(), a);
  desktop.SetWindowOrder(a, StackOrder::kBottom);
  EXPECT_EQ(desktop.TopLevelWindows().back(), a);
  EXPECT_EQ(desktop.WindowAt(100, 60), b);

  if (!managed()) return;
  desktop.SetWindowOrder(a, StackOrder::kTopmost);
  desktop.SetWindowOrder(b, StackOrder::kTop);
  EXPECT_EQ(desktop.TopLevelWindows().front(), a) << "a topmost window stays above";
  desktop.SetWindowOrder(a, StackOrder::kNoTopmost);
  desktop.SetWindowOrder(b, StackOrder::kTop);
  EXPECT_EQ(desktop.TopLevelWindows().front(), b);
}

TEST_P(WindowsTest, MinimizingKeepsTheHandle) {
  auto window = server.OpenWindow("Iconified", "LumaIcon", 10, 20, 200, 100);
  const desktop::WindowId id = server.LastWindow();
  EXPECT_TRUE(desktop.MinimizeWindow(id));
  EXPECT_TRUE(desktop.IsWindow(id));
  EXPECT_EQ(desktop.WindowTitle(id), "Iconified");
  EXPECT_EQ(desktop.WindowAt(50, 50), 0u) << "off the screen";
  EXPECT_FALSE(desktop.MinimizeWindow(0));
}

TEST_P(WindowsTest, FindsTheWindowAtAPointNotUnderThePointer) {
  auto window = server.OpenWindow("Here", "LumaPoint", 100, 100, 200, 100);
  desktop.MovePointer(900, 700);
  EXPECT_EQ(desktop.WindowAt(150, 150), server.LastWindow());
  EXPECT_EQ(desktop.WindowAt(900, 700), 0u);
}

TEST_P(WindowsTest, HidesAndShowsDocks) {
  auto panel = server.OpenWindow("Panel", "LumaDock", 0, 0, 1024, 30, "dock");
  const desktop::XWindows windows(x);
  desktop.ShowDocks(false);
  EXPECT_FALSE(windows.Viewable(server.LastWindow()));
  desktop.ShowDocks(true);
  EXPECT_TRUE(desktop_test::WaitUntil([&] { return windows.Viewable(server.LastWindow()); }));
}

// A window manager forgets a window once it is withdrawn; with none, hidden windows are listed anyway.
TEST(HiddenWindows, AWindowTheProgramHidIsStillListedUnderAWindowManager) {
  XServer server(true);
  desktop::SystemDesktop desktop(server.display());
  const desktop::XConnection x(server.display());
  ASSERT_TRUE(desktop.Start(std::string(LUMAREST_TEST_WINDOW) + " Hidden LumaHidden 10 10 100 100",
                            desktop::ShowState::kHidden));
  const desktop::XWindows windows(x);
  desktop::WindowId hidden = 0;
  EXPECT_TRUE(desktop_test::WaitUntil([&] {
    for (desktop::WindowId window : desktop.TopLevelWindows()) {
      if (desktop.WindowClass(window) == "LumaHidden" && !windows.Viewable(window)) hidden = window;
    }
    return hidden != 0;
  }));
  EXPECT_EQ(desktop.WindowTitle(hidden), "Hidden");
  EXPECT_TRUE(desktop.KillProcess(desktop.WindowProcess(hidden)));
}

TEST(ForegroundWindow, IsTheWindowManagersActiveWindow) {
  XServer server(true);
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Active", "LumaActive", 10, 20, 200, 100);
  EXPECT_TRUE(desktop_test::WaitUntil([&] { return desktop.ForegroundWindow() == server.LastWindow(); }));
}

TEST(ForegroundWindow, IsTheFocusWindowsTopLevelWithoutAWindowManager) {
  XServer server;
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Focused", "LumaFocus", 10, 20, 200, 100);
  EXPECT_EQ(desktop.ForegroundWindow(), 0u);
  const desktop::XConnection x(server.display());
  XSetInputFocus(x.display(), server.LastWindow(), RevertToPointerRoot, CurrentTime);
  x.Sync();
  EXPECT_EQ(desktop.ForegroundWindow(), server.LastWindow());
}

TEST(NoDisplay, EveryWindowInputAndDrawingFunctionIsNeutral) {
  desktop::SystemDesktop desktop("unix:9876");
  EXPECT_TRUE(desktop.TopLevelWindows().empty());
  EXPECT_FALSE(desktop.IsWindow(1));
  EXPECT_EQ(desktop.WindowTitle(1), "");
  EXPECT_EQ(desktop.WindowClass(1), "");
  EXPECT_FALSE(desktop.WindowRect(1));
  desktop.SetWindowRect(1, {1, 2, 3, 4});
  desktop.SetWindowOrder(1, StackOrder::kTop);
  desktop.SetWindowTitle(1, "x");
  desktop.ShowDocks(false);
  EXPECT_FALSE(desktop.MinimizeWindow(1));
  EXPECT_EQ(desktop.WindowAt(1, 1), 0u);
  EXPECT_EQ(desktop.ForegroundWindow(), 0u);
  EXPECT_EQ(desktop.WindowProcess(1), 0);
  desktop.PressKey('A');
  desktop.MovePointer(5, 5);
  desktop.SetButton(desktop::MouseButton::kLeft, true);
  EXPECT_EQ(desktop.PointerX(), 0);
  EXPECT_EQ(desktop.PointerY(), 0);
  EXPECT_EQ(desktop.GetDC(0), 0);
  desktop.LineTo(1, 5, 5);
  desktop.BitBlt(1, 0, 0, 5, 5, 1, 0, 0, desktop::RasterOp::kCopy);
}

}  // namespace
