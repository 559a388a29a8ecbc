#include <gtest/gtest.h>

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
