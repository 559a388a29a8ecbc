#pragma once

#include "desktop/desktop.h"

namespace libs {

// The desktop that api_api and api_hstr work on: the machine's own, unless a test put another
// in its place.
desktop::Desktop& ApiDesktop();
// nullptr puts the machine's own back.
void SetApiDesktop(desktop::Desktop* desktop);

// The machine's own desktop, made on first use: X11 linked in (machine_desktop.cpp). kivo, which
// must start without X11, defines this function itself and takes the desktop from its plug-in; its
// definition comes first on the link, so machine_desktop.o is never taken from the archive.
desktop::Desktop& MachineDesktop();

}  // namespace libs
