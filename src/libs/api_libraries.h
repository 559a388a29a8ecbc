#pragma once

#include "engine/static_caller.h"

namespace libs {

// Registers api_api, then api_hstr, and declares their seventeen constants in the program's
// global scope at once. Hosts call it after the standard libraries and the GUI bridge.
void RegisterApiLibraries(engine::TStaticCaller& caller);

}  // namespace libs
