#include "desktop/x11/virtual_keys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace {

TEST(VirtualKeys, NameTheKeysOfTheirCodes) {
  const struct {
    int code;
    unsigned long symbol;
  } cases[] = {
      {'0', XK_0},     {'9', XK_9},       {'A', XK_a},          {'Z', XK_z},        {0x0D, XK_Return},
      {0x09, XK_Tab},  {0x1B, XK_Escape}, {0x08, XK_BackSpace}, {0x20, XK_space},   {0x25, XK_Left},
      {0x26, XK_Up},   {0x27, XK_Right},  {0x28, XK_Down},      {0x70, XK_F1},      {0x7B, XK_F12},
      {0x87, XK_F24},  {0x60, XK_KP_0},   {0x2E, XK_Delete},    {0x10, XK_Shift_L}, {0xBD, XK_minus},
      {0x61, XK_KP_1}, {0x07, 0ul},       {0xFF, 0ul},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::KeySymOfVirtualKey(c.code), c.symbol) << c.code;
}

}  // namespace
