#pragma once

#include <functional>

#include "engine/static_caller.h"

namespace kivo_tool {

// Registers another library in its place in the program's order.
using LibraryStep = std::function<void(kivo::TStaticCaller& caller)>;

// Registers every script library in the program's order: the standard libraries, then, when
// there is one, the GUI library through `registerGui`. The caller runs DeclareLibraries afterwards.
void RegisterScriptLibraries(kivo::TStaticCaller& caller, const LibraryStep& registerGui = {});

}  // namespace kivo_tool
