/*
 * Registers the standard libraries, then the GUI step when one is given, then the API libraries.
 */
#include "tools/kivo/libraries.h"

#include "libs/api_libraries.h"
#include "libs/std_libraries.h"

namespace kivo_tool {

void RegisterScriptLibraries(kivo::TStaticCaller& caller, const LibraryStep& registerGui) {
  kivo::RegisterStdLibraries(caller);
  if (registerGui) registerGui(caller);
  kivo::RegisterApiLibraries(caller);
}

}  // namespace kivo_tool
