#include "desktop/system_desktop.h"
#include "libs/api_desktop.h"

namespace libs {

desktop::Desktop& MachineDesktop() {
  // Opened on first use: scripts that never touch the desktop never connect to it.
  static desktop::SystemDesktop system;
  return system;
}

}  // namespace libs
