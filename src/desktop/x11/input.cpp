#include "desktop/x11/input.h"

#include <X11/extensions/XTest.h>

#include "desktop/x11/virtual_keys.h"

namespace desktop {

void XInput::PressKey(int virtualKey) const {
  const KeySym symbol = KeySymOfVirtualKey(virtualKey & 0xFF);
  if (symbol == NoSymbol) return;
  const KeyCode key = XKeysymToKeycode(x_.display(), symbol);
  if (key == 0) return;
  XTestFakeKeyEvent(x_.display(), key, True, CurrentTime);
  XTestFakeKeyEvent(x_.display(), key, False, CurrentTime);
  x_.Sync();
}

void XInput::MovePointer(int x, int y) const {
  XTestFakeMotionEvent(x_.display(), -1, x, y, CurrentTime);
  x_.Sync();
}

void XInput::SetButton(MouseButton button, bool down) const {
  XTestFakeButtonEvent(x_.display(), static_cast<unsigned>(button), down ? True : False, CurrentTime);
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
