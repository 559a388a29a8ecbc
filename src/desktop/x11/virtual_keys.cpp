#include "desktop/x11/virtual_keys.h"

#include <X11/X.h>

#include <X11/keysym.h>

#include <algorithm>
#include <array>

namespace desktop {
namespace {

struct KeyName {
  int code;
  KeySym symbol;
};

// The keys outside the runs of digits, letters, function keys and number-pad digits.
constexpr std::array kNamedKeys{
    KeyName{0x03, XK_Cancel},      KeyName{0x08, XK_BackSpace},   KeyName{0x09, XK_Tab},
    KeyName{0x0C, XK_Clear},       KeyName{0x0D, XK_Return},      KeyName{0x10, XK_Shift_L},
    KeyName{0x11, XK_Control_L},   KeyName{0x12, XK_Alt_L},       KeyName{0x13, XK_Pause},
    KeyName{0x14, XK_Caps_Lock},   KeyName{0x1B, XK_Escape},      KeyName{0x20, XK_space},
    KeyName{0x21, XK_Prior},       KeyName{0x22, XK_Next},        KeyName{0x23, XK_End},
    KeyName{0x24, XK_Home},        KeyName{0x25, XK_Left},        KeyName{0x26, XK_Up},
    KeyName{0x27, XK_Right},       KeyName{0x28, XK_Down},        KeyName{0x29, XK_Select},
    KeyName{0x2A, XK_Print},       KeyName{0x2B, XK_Execute},     KeyName{0x2C, XK_Print},
    KeyName{0x2D, XK_Insert},      KeyName{0x2E, XK_Delete},      KeyName{0x2F, XK_Help},
    KeyName{0x5B, XK_Super_L},     KeyName{0x5C, XK_Super_R},     KeyName{0x5D, XK_Menu},
    KeyName{0x6A, XK_KP_Multiply}, KeyName{0x6B, XK_KP_Add},      KeyName{0x6C, XK_KP_Separator},
    KeyName{0x6D, XK_KP_Subtract}, KeyName{0x6E, XK_KP_Decimal},  KeyName{0x6F, XK_KP_Divide},
    KeyName{0x90, XK_Num_Lock},    KeyName{0x91, XK_Scroll_Lock}, KeyName{0xA0, XK_Shift_L},
    KeyName{0xA1, XK_Shift_R},     KeyName{0xA2, XK_Control_L},   KeyName{0xA3, XK_Control_R},
    KeyName{0xA4, XK_Alt_L},       KeyName{0xA5, XK_Alt_R},       KeyName{0xBA, XK_semicolon},
    KeyName{0xBB, XK_equal},       KeyName{0xBC, XK_comma},       KeyName{0xBD, XK_minus},
    KeyName{0xBE, XK_period},      KeyName{0xBF, XK_slash},       KeyName{0xC0, XK_grave},
    KeyName{0xDB, XK_bracketleft}, KeyName{0xDC, XK_backslash},   KeyName{0xDD, XK_bracketright},
    KeyName{0xDE, XK_apostrophe},
};

}  // namespace

unsigned long KeySymOfVirtualKey(int code) {
  if (code >= '0' && code <= '9') return XK_0 + (code - '0');
  if (code >= 'A' && code <= 'Z') return XK_a + (code - 'A');
  if (code >= 0x60 && code <= 0x69) return XK_KP_0 + (code - 0x60);
  if (code >= 0x70 && code <= 0x87) return XK_F1 + (code - 0x70);
  const auto* key = std::ranges::find(kNamedKeys, code, &KeyName::code);
  return key == kNamedKeys.end() ? NoSymbol : key->symbol;
}

}  // namespace desktop
