#pragma once

#include "desktop/desktop.h"

namespace libs {

// The desktop that api_api and api_hstr work on: the machine's own, unless a test put another
// in its place.
desktop::Desktop& ApiDesktop();
// nullptr puts the machine's own back.
void SetApiDesktop(desktop::Desktop* desktop);

}  // namespace libs
