#pragma once

#include "desktop/desktop.h"
#include "desktop/x11/connection.h"

namespace desktop {

// Synthetic keys and buttons through the XTest extension, so that they reach whatever window
// would get the real ones.
class XInput {
 public:
  explicit XInput(const XConnection& x) : x_(x) {}

  // Presses and releases the key: a key left down would stay down for the whole desktop.
  void PressKey(int virtualKey) const;
  void MovePointer(int x, int y) const;
  void SetButton(MouseButton button, bool down) const;
  // The pointer in root coordinates.
  void Pointer(int& x, int& y) const;

 private:
  const XConnection& x_;
};

}  // namespace desktop
