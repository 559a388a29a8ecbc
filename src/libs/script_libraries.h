#pragma once

#include <functional>

#include "engine/static_caller.h"

namespace libs {

// Registers another library in its place in the program's order.
using LibraryStep = std::function<void(engine::TStaticCaller& caller)>;

// Registers every script library in the program's order: the standard libraries, then, when
// there is one, the GUI library through `registerGui`, then the system libraries. A host adds its
// own libraries after these; the caller runs DeclareLibraries afterwards.
void RegisterScriptLibraries(engine::TStaticCaller& caller, const LibraryStep& registerGui = {});

}  // namespace libs
