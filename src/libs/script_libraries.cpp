/*
 * Runs the standard libraries, then the optional GUI step, then the system libraries, all on one
 * caller.
 */
#include "libs/script_libraries.h"

#include "libs/api_libraries.h"
#include "libs/std_libraries.h"

namespace libs {

using namespace engine;

void RegisterScriptLibraries(TStaticCaller& caller, const LibraryStep& registerGui) {
  RegisterStdLibraries(caller);
  if (registerGui) registerGui(caller);
  RegisterApiLibraries(caller);
}

}  // namespace libs
