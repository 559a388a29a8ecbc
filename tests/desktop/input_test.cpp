#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "desktop/system_desktop.h"
#include "x_session.h"

namespace {

using desktop::MouseButton;
using desktop_test::XServer;

TEST(Input, MovesThePointerToTheExactPixel) {
  XServer server;
  desktop::SystemDesktop desktop(server.display());
  for (const auto& [x, y] : {std::pair{0, 0}, {123, 457}, {1023, 767}, {641, 1}}) {
    desktop.MovePointer(x, y);
    EXPECT_EQ(desktop.PointerX(), x);
    EXPECT_EQ(desktop.PointerY(), y);
  }
}

TEST(Input, KeysArePressedAndReleasedInTheWindowUnderThePointer) {
  XServer server;
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Typing", "LumaKeys", 10, 10, 200, 100);
  desktop.MovePointer(50, 50);
  desktop.PressKey('A');
  desktop.PressKey(0x0D);
  desktop.PressKey(0x170);  // only the low byte counts: F1
  desktop.PressKey(0xFF);   // no key
  desktop.PressKey('7');
  for (const char* expected :
       {"key a", "keyup a", "key Return", "keyup Return", "key F1", "keyup F1", "key 7", "keyup 7"}) {
    EXPECT_EQ(window->NextLine(), expected);
  }
}

unsigned ButtonsDown(const desktop::XConnection& x) {
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  XQueryPointer(x.display(), x.root(), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  return mask & (Button1Mask | Button2Mask | Button3Mask);
}

TEST(Input, ButtonsLeftDownAreReleasedWhenTheDesktopGoes) {
  XServer server;
  const desktop::XConnection x(server.display());
  {
    desktop::SystemDesktop desktop(server.display());
    desktop.SetButton(MouseButton::kLeft, true);
    desktop.SetButton(MouseButton::kMiddle, true);
    desktop.SetButton(MouseButton::kMiddle, false);
    EXPECT_EQ(ButtonsDown(x), static_cast<unsigned>(Button1Mask));
  }
  EXPECT_EQ(ButtonsDown(x), 0u);
}

// The server's keymap has no F13 to F24; their presses borrow a keycode that has no symbols.
TEST(Input, KeysTheKeymapLacksStillReachTheWindow) {
  for (const bool managed : {false, true}) {
    XServer server(managed);
    desktop_test::Child xev({"xev", "-geometry", "200x200+0+0"});
    ASSERT_FALSE(xev.NextLine().empty());
    std::string output;
    {
      desktop::SystemDesktop desktop(server.display());
      desktop.MovePointer(100, 100);
      // xev shows its keys once its window is mapped and has the pointer, or a window manager
      // gave it the focus.
      ASSERT_TRUE(desktop_test::WaitUntil(
          [&] { return desktop.WindowAt(100, 100) != 0 && (!managed || desktop.ForegroundWindow() != 0); }));
      desktop.PressKey(0x7C);  // F13
      desktop.PressKey(0x87);  // F24
      // xev ends each event with an empty line; two in a row mean it has fallen silent.
      for (int empty = 0; empty < 2 && output.find("F24") == std::string::npos;) {
        const std::string line = xev.NextLine();
        empty = line.empty() ? empty + 1 : 0;
        output += line + '\n';
      }
    }
    EXPECT_NE(output.find("keysym 0xffca, F13"), std::string::npos) << managed << output;
    EXPECT_NE(output.find("keysym 0xffd5, F24"), std::string::npos) << managed << output;
    const desktop::XConnection x(server.display());
    EXPECT_EQ(XKeysymToKeycode(x.display(), XK_F13), 0) << "the borrowed keycode is given back";
  }
}

TEST(Input, ClicksReachTheWindowUnderThePointer) {
  XServer server(true);
  desktop::SystemDesktop desktop(server.display());
  auto window = server.OpenWindow("Clicked", "LumaClick", 100, 100, 200, 100);
  const auto rect = desktop.WindowRect(server.LastWindow());
  ASSERT_TRUE(rect);
  desktop.MovePointer(rect->left + rect->width / 2, rect->top + rect->height / 2);
  desktop.SetButton(MouseButton::kRight, true);
  desktop.SetButton(MouseButton::kRight, false);
  desktop.SetButton(MouseButton::kLeft, true);
  desktop.SetButton(MouseButton::kLeft, false);
  for (const char* expected : {"press 3", "release 3", "press 1", "release 1"}) {
    EXPECT_EQ(window->NextLine(), expected);
  }
}

}  // namespace
