/*
 * Registers the five standard libraries in a fixed order, then declares constants in the run
 * context's global scope. These constants are pi, the executable's folder, and the codes of the
 * MessageDlg type, button and result groups.
 */
#include "libs/std_libraries.h"

#include <unistd.h>

#include <numbers>
#include <string>

#include "engine/run_context.h"
#include "libs/std_parts.h"

namespace libs {

using namespace engine;
namespace {

// The folder of the running executable, ending in "/".
std::string ExecutableDirectory() {
  // readlink writes no terminating zero, so the buffer is zero-filled at 4096 bytes and later cut
  // to the returned length.
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // A failed read (-1) or an empty result falls back to the relative folder "./".
  if (length <= 0) return "./";
  path.resize(static_cast<std::size_t>(length));
  // Keeping everything up to and including the last slash drops the file name: "/opt/app/run"
  // gives "/opt/app/".
  return path.substr(0, path.rfind('/') + 1);
}

void DeclareConstants(TVarHandler& global) {
  DeclareFloatVar(global, "pi", std::numbers::pi, "Ludolf number - 3.14, pi floating point constant.");
  DeclareStringVar(global, "rootdir", ExecutableDirectory(),
                   "RootDir points to root directory, which is directory where program was runned.");
  // The three groups reuse the same numbers, so 0 means information, the OK button or yes,
  // depending on the argument it is passed as.
  DeclareIntVar(global, "mtinformation", 0, "MessageDlg function type constant - Information type dialog.");
  DeclareIntVar(global, "mtconfirmation", 1, "MessageDlg function type constant - Confirmation type dialog.");
  DeclareIntVar(global, "mtwarning", 2, "MessageDlg function type constant - Warning type dialog.");
  DeclareIntVar(global, "mterror", 3, "MessageDlg function type constant - Error type dialog.");
  DeclareIntVar(global, "mbok", 0, "MessageDlg function button constant - Only OK button.");
  DeclareIntVar(global, "mbyesno", 1, "MessageDlg function button constant - Yes and No buttons.");
  DeclareIntVar(global, "mryes", 0, "MessageDlg function result constant - Yes result.");
  DeclareIntVar(global, "mrno", 1, "MessageDlg function result constant - No result.");
  DeclareIntVar(global, "mrok", 2, "MessageDlg function result constant - OK result.");
}

}  // namespace

void RegisterStdLibraries(TStaticCaller& caller) {
  libs::RegisterStdStandard(caller);
  libs::RegisterStdString(caller);
  libs::RegisterStdMath(caller);
  libs::RegisterStdFile(caller);
  libs::RegisterStdDateTime(caller);
  DeclareConstants(caller.Context().GlobalScope());
}

}  // namespace libs
