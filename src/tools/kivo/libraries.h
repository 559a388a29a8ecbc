#pragma once

#include "engine/static_caller.h"

namespace kivo_tool {

// Registers every script library that runs without a window, in the program's order. The
// caller runs DeclareLibraries afterwards.
void RegisterScriptLibraries(kivo::TStaticCaller& caller);

}  // namespace kivo_tool
