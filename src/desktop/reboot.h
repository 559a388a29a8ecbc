#pragma once

namespace desktop {

// Asks the login manager (systemd-logind, over the system bus) to restart the machine, without
// forcing programs to close and without asking for more rights; true when it accepted.
bool RequestReboot();

}  // namespace desktop
