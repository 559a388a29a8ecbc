#include "libs/script_libraries.h"

#include "libs/api_libraries.h"
#include "libs/std_libraries.h"

namespace kivo {

void RegisterScriptLibraries(TStaticCaller& caller, const LibraryStep& registerGui) {
  RegisterStdLibraries(caller);
  if (registerGui) registerGui(caller);
  RegisterApiLibraries(caller);
}

}  // namespace kivo
