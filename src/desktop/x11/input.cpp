#include "desktop/x11/input.h"

#include <X11/extensions/XTest.h>

#include <algorithm>

#include "desktop/x11/virtual_keys.h"

namespace desktop {

XInput::~XInput() {
  if (!x_) return;
  for (unsigned button : buttonsDown_) XTestFakeButtonEvent(x_.display(), button, False, CurrentTime);
  KeySym none = NoSymbol;
  for (KeyCode key : borrowed_) XChangeKeyboardMapping(x_.display(), key, 1, &none, 1);
  x_.Sync();
}

// A keycode with no symbols at all, to lend to a symbol the keymap lacks; 0 when none is free.
KeyCode XInput::SpareKeyCode() const {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(x_.display(), &first, &last);
  KeySym* map = XGetKeyboardMapping(x_.display(), static_cast<KeyCode>(first), last - first + 1, &perCode);
  if (!map) return 0;
  KeyCode spare = 0;
  for (int code = last; code >= first && !spare; --code) {
    const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * perCode;
    if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; })) {
      spare = static_cast<KeyCode>(code);
    }
  }
  XFree(map);
  return spare;
}

// Every key the keymap lacks gets a spare keycode at once, when the first of them is pressed, and
// keeps it until this object goes: a client looks a key event up in the keymap it fetched last,
// and one change after another may reach it between the press and its lookup.
void XInput::LendSpareKeyCodes() {
  std::vector<KeySym> missing;
  for (int code = 0; code <= 0xFF; ++code) {
    const KeySym symbol = KeySymOfVirtualKey(code);
    if (symbol != NoSymbol && !XKeysymToKeycode(x_.display(), symbol) &&
        !std::ranges::count(missing, symbol)) {
      missing.push_back(symbol);
    }
  }
  for (KeySym symbol : missing) {
    const KeyCode spare = SpareKeyCode();
    if (spare == 0) break;
    XChangeKeyboardMapping(x_.display(), spare, 1, &symbol, 1);
    borrowed_.push_back(spare);
  }
  x_.Sync();
}

KeyCode XInput::KeyCodeOf(KeySym symbol) {
  if (const KeyCode key = XKeysymToKeycode(x_.display(), symbol)) return key;
  if (!borrowed_.empty()) return 0;
  LendSpareKeyCodes();
  return XKeysymToKeycode(x_.display(), symbol);
}

void XInput::PressKey(int virtualKey) {
  const KeySym symbol = KeySymOfVirtualKey(virtualKey & 0xFF);
  if (symbol == NoSymbol) return;
  const KeyCode key = KeyCodeOf(symbol);
  if (key == 0) return;
  XTestFakeKeyEvent(x_.display(), key, True, CurrentTime);
  XTestFakeKeyEvent(x_.display(), key, False, CurrentTime);
  x_.Sync();
}

void XInput::MovePointer(int x, int y) const {
  XTestFakeMotionEvent(x_.display(), -1, x, y, CurrentTime);
  x_.Sync();
}

void XInput::SetButton(MouseButton button, bool down) {
  const auto number = static_cast<unsigned>(button);
  std::erase(buttonsDown_, number);
  if (down) buttonsDown_.push_back(number);
  XTestFakeButtonEvent(x_.display(), number, down ? True : False, CurrentTime);
  x_.Sync();
}

void XInput::Pointer(int& x, int& y) const {
  ::Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned mask = 0;
  x = y = 0;
  XQueryPointer(x_.display(), x_.root(), &root, &child, &x, &y, &windowX, &windowY, &mask);
}

}  // namespace desktop
