/*
 * Builds the script function list and constant list once, on the first call to Functions or
 * Constants. It declares a script program that is never run, using the same calls that declare the
 * programs the host runs. It then copies each library function's library, name, parameters and
 * Doc, split at its first semicolon, and the lowercased names of the global variables.
 */
#include "app/scripting/library_catalogue.h"

#include "app/app_state.h"
#include "app/scripting/program_libraries.h"
#include "common/text_ops.h"
#include "engine/cline_parser.h"

#include <exception>

namespace app {

const std::vector<LibraryFunction>& LibraryCatalogue::Functions() {
  Read();
  return functions_;
}

const QStringList& LibraryCatalogue::Constants() {
  Read();
  return constants_;
}

void LibraryCatalogue::Read() {
  // Set before the work, so later calls return the lists as they stand even if this read stopped
  // early.
  if (read_) return;
  read_ = true;
  engine::TCLineParser program;
  // Destroyed before the program it is attached to.
  gui_bridge::TVCLRegistrator bridge;
  bridge.AttachEngine(program.Context());
  gui_bridge::TVCLRegistrator::OutsideList outside;
  try {
    // No mail sender and no windows are given, because this program is only inspected, never run.
    DeclareProgramLibraries(program.StaticCaller(), bridge, state_, {});
    AddProgramObjects(bridge, {}, outside);
  } catch (const std::exception&) {
    // What was declared before the failure is still worth offering.
  }
  const engine::TFunctionHolder& holder = program.FunctionHolder();
  // Entries are numbered from 1 up to and including the count; only library functions are kept.
  for (int i = 1; i <= holder.FunctionCount(); ++i) {
    const engine::TFunction& f = *holder.FunctionAt(i);
    if (f.kind != engine::kLibraryFunction) continue;
    // "int;Returns the length" gives result "int" and description "Returns the length"; a Doc with
    // no semicolon gives an empty result and the whole Doc as description.
    const auto semicolon = f.Doc.find(';');
    const std::string result = semicolon == std::string::npos ? std::string() : f.Doc.substr(0, semicolon);
    const std::string description = semicolon == std::string::npos ? f.Doc : f.Doc.substr(semicolon + 1);
    functions_.push_back({state_.Text(f.library), state_.Text(f.name), state_.Text(f.Params),
                          state_.Text(result), state_.Text(description)});
  }
  const engine::TVarHandler& global = program.Context().GlobalScope();
  for (int i = 1; i <= global.EntryCount(); ++i)
    constants_ << state_.Text(common::LowerCase(global.EntryAt(i)->name));
  // Releases the objects added to `outside` while the bridge still exists.
  bridge.ReleaseObjects(outside);
}

}  // namespace app
