#pragma once

#include <X11/X.h>

namespace desktop {

// The X key symbol of the key that a Windows virtual-key code names (digits and capital letters
// are their own codes); NoSymbol for codes with no key here.
KeySym KeySymOfVirtualKey(int code);

}  // namespace desktop
