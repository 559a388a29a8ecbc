/*
 * Prepares an engine program for fuzzing. It registers the standard, string, math and date-time
 * libraries, then moves each named function to a library that nothing serves. It also turns the
 * raw input into program text.
 */
#include "harmless_program.h"

#include "engine/function_holder.h"
#include "libs/std_parts.h"

namespace fuzz_engine {

void RegisterHarmlessLibraries(engine::TCLineParser& program, std::initializer_list<const char*> disabled) {
  engine::TStaticCaller& caller = program.StaticCaller();
  libs::RegisterStdStandard(caller);
  libs::RegisterStdString(caller);
  libs::RegisterStdMath(caller);
  libs::RegisterStdDateTime(caller);
  // The lookups below run after DeclareLibraries. A name that FindFunction does not find is
  // skipped without notice.
  caller.DeclareLibraries();
  // A library name that nobody serves makes the call yield nothing.
  for (const char* name : disabled) {
    if (engine::TFunction* function = program.FunctionHolder().FindFunction(name))
      function->library = "disabled";
  }
}

std::string ProgramText(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    // An input of "#x" reaches the engine as "$x", and the text keeps the input's length.
    if (c == '#') c = '$';
  }
  return text;
}

}  // namespace fuzz_engine
