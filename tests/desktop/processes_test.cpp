#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desktop/system_desktop.h"
#include "x_session.h"

namespace {

using desktop::ShowState;
using desktop_test::XServer;
using Clock = std::chrono::steady_clock;

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))).string();
}

TEST(Processes, StartAndWaitWaitsForTheProgramWhateverItsExitCode) {
  desktop::SystemDesktop desktop("unix:9876");
  const std::string marker = TempFile("lumarest_waited_");
  EXPECT_TRUE(
      desktop.StartAndWait("sh -c 'sleep 0.2; echo done > \"$0\"; exit 3' " + marker, ShowState::kNormal));
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the program ran to its end first";
  std::filesystem::remove(marker);
}

TEST(Processes, AProgramThatCannotStartFailsAtOnce) {
  desktop::SystemDesktop desktop("unix:9876");
  const auto start = Clock::now();
  EXPECT_FALSE(desktop.StartAndWait("/nonexistent/program --flag", ShowState::kNormal));
  EXPECT_FALSE(desktop.Start("no-such-program-here", ShowState::kNormal));
  EXPECT_FALSE(desktop.StartAndWait("", ShowState::kNormal));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST(Processes, StartDoesNotWaitAndPassesArgumentsWithoutAShell) {
  desktop::SystemDesktop desktop("unix:9876");
  const std::string marker = TempFile("lumarest_started_");
  const std::string go = marker + ".go";
  // The child writes only after `go` exists; a Start that waited for it would return only after the
  // watchdog made `go` (a minute on), so `go` missing at the return shows that Start did not wait.
  std::thread watchdog([&] {
    desktop_test::WaitUntil([&] { return std::filesystem::exists(marker); }, 60);
    std::ofstream{go};
  });
  const bool started =
      desktop.Start("sh -c 'while [ ! -e \"$0.go\" ]; do sleep 0.01; done; printf %s \"$1\" > \"$0\"' " +
                        marker + " 'a $HOME; b'",
                    ShowState::kNormal);
  EXPECT_FALSE(std::filesystem::exists(go)) << "Start waited for the program";
  std::ofstream{go};
  EXPECT_TRUE(started);
  EXPECT_TRUE(desktop_test::WaitUntil(
      [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; }));
  watchdog.join();
  std::ifstream file(marker);
  std::string text;
  std::getline(file, text);
  EXPECT_EQ(text, "a $HOME; b");
  std::filesystem::remove(marker);
  std::filesystem::remove(go);
}

TEST(Processes, OnlyHandlesGivenOutAreClosed) {
  XServer server;
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Owned", "LumaOwned", 10, 10, 100, 100);
  for (int standard : {0, 1, 2}) {
    EXPECT_FALSE(desktop.CloseProcess(standard));
    EXPECT_NE(::fcntl(standard, F_GETFD), -1) << "descriptor " << standard << " stays open";
  }
  const int handle = desktop.OpenProcess(desktop.WindowProcess(server.LastWindow()));
  EXPECT_GT(handle, 2);
  EXPECT_TRUE(desktop.CloseProcess(handle));
  EXPECT_FALSE(desktop.CloseProcess(handle)) << "closed already";
  EXPECT_EQ(desktop.OpenProcess(0), 0);
}

TEST(Processes, KillEndsTheProcess) {
  XServer server;
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Doomed", "LumaDoomed", 10, 10, 100, 100);
  ASSERT_TRUE(desktop.KillProcess(desktop.WindowProcess(server.LastWindow())));
  EXPECT_TRUE(WIFSIGNALED(window->Wait()));
  EXPECT_FALSE(desktop.KillProcess(0));
}

// Writes `pid` into the window's _NET_WM_PID, as any client may.
void ForgeWindowPid(const desktop::XConnection& x, desktop::WindowId window, long pid) {
  XChangeProperty(x.display(), window, x.atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  x.Sync();
}

desktop::WindowId WindowOfClass(desktop::Desktop& desktop, const std::string& className) {
  desktop::WindowId found = 0;
  desktop_test::WaitUntil([&] {
    for (desktop::WindowId window : desktop.TopLevelWindows()) {
      if (desktop.WindowClass(window) == className) found = window;
    }
    return found != 0;
  });
  return found;
}

class WindowProcess : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Desktop, WindowProcess, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Openbox" : "NoWindowManager"; });

TEST_P(WindowProcess, IsTheOneTheServerNamesNotTheWindowsOwnClaim) {
  XServer server(GetParam());
  desktop::SystemDesktop desktop(server.display());
  const desktop::XConnection x(server.display());
  desktop_test::Child bystander({"sleep", "300"});
  desktop_test::Child logo({"xlogo"});
  const desktop::WindowId window = WindowOfClass(desktop, "XLogo");
  ASSERT_NE(window, 0u);
  ForgeWindowPid(x, window, bystander.pid());
  EXPECT_EQ(desktop.WindowProcess(window), logo.pid());
  ASSERT_TRUE(desktop.KillProcess(desktop.WindowProcess(window)));
  EXPECT_TRUE(WIFSIGNALED(logo.Wait()));
  EXPECT_TRUE(bystander.Running());
}

TEST(WindowProcess, WithoutClientIdsTheClaimCountsOnlyFromAClientOfTheServer) {
  XServer server(false, "1024x768", {"-extension", "X-Resource"});
  desktop::SystemDesktop desktop(server.display());
  const desktop::XConnection x(server.display());
  auto window = server.OpenWindow("Claims", "LumaClaims", 10, 10, 100, 100);
  EXPECT_EQ(desktop.WindowProcess(server.LastWindow()), window->pid());
  desktop_test::Child bystander({"sleep", "300"});
  ForgeWindowPid(x, server.LastWindow(), bystander.pid());
  EXPECT_EQ(desktop.WindowProcess(server.LastWindow()), 0);
}

TEST(Processes, TheShowStateReachesTheProgramsWindow) {
  XServer server(true);
  desktop::SystemDesktop desktop(server.display());
  const desktop::XConnection x(server.display());
  ASSERT_TRUE(desktop.Start(std::string(LUMAREST_TEST_WINDOW) + " Started LumaStarted 10 10 100 100",
                            ShowState::kMinimized));
  desktop::WindowId started = 0;
  ASSERT_TRUE(desktop_test::WaitUntil([&] {
    for (desktop::WindowId window : desktop.TopLevelWindows()) {
      if (desktop.WindowClass(window) == "LumaStarted") started = window;
    }
    return started != 0;
  }));
  EXPECT_TRUE(desktop_test::WaitUntil([&] {
    const auto state = x.Items(started, "WM_STATE");
    return !state.empty() && state[0] == IconicState;
  }));
  EXPECT_TRUE(desktop.KillProcess(desktop.WindowProcess(started)));
}

}  // namespace
