#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "desktop/desktop.h"
#include "desktop/x11/connection.h"

namespace desktop {

// Synthetic keys and buttons through the XTest extension, so that they reach whatever window
// would get the real ones. Nothing stays held once this object is gone: buttons left down are
// released, and the keycodes borrowed for keys the keymap lacked are given back.
class XInput {
 public:
  explicit XInput(const XConnection& x) : x_(x) {}
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // Presses and releases the key: a key left down would stay down for the whole desktop.
  void PressKey(int virtualKey);
  void MovePointer(int x, int y) const;
  void SetButton(MouseButton button, bool down);
  // The pointer in root coordinates.
  void Pointer(int& x, int& y) const;

 private:
  KeyCode KeyCodeOf(KeySym symbol);
  KeyCode SpareKeyCode() const;
  void LendSpareKeyCodes();

  const XConnection& x_;
  std::vector<unsigned> buttonsDown_;
  std::vector<KeyCode> borrowed_;
};

}  // namespace desktop
