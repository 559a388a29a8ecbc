#pragma once

namespace desktop {

// The X key symbol of the key that a virtual-key code names (13 Enter, 27 Escape, 112 F1, ...;
// digits and capital letters are their own codes); 0 (NoSymbol) for codes with no key here.
unsigned long KeySymOfVirtualKey(int code);

}  // namespace desktop
