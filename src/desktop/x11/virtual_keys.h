#pragma once

namespace desktop {

// The X key symbol of the key that a Windows virtual-key code names (digits and capital letters
// are their own codes); 0 (NoSymbol) for codes with no key here.
unsigned long KeySymOfVirtualKey(int code);

}  // namespace desktop
