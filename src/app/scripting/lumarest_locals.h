#pragma once

#include "engine/static_caller.h"

#include <functional>

namespace app {

struct AppState;
struct MailFields;

// Sends one mail without showing a window; false when it did not go out (the mail window has
// said why).
using DirectMail = std::function<bool(const MailFields&)>;

// lumarest_locals, the program's own script library: the variables dbver and progver and the
// functions sendmail and getuserinfo. An object library: its routines work on the program's state
// and send through `send`. Registered after the system libraries.
void RegisterLumarestLocals(engine::TStaticCaller& caller, AppState& state, DirectMail send);

}  // namespace app
