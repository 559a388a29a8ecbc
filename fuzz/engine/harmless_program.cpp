#include "harmless_program.h"

#include "engine/function_holder.h"
#include "libs/std_parts.h"

namespace fuzz_engine {

void RegisterHarmlessLibraries(kivo::TCLineParser& program, std::initializer_list<const char*> disabled) {
  kivo::TStaticCaller& caller = program.StaticCaller();
  kivo::libs::RegisterStdStandard(caller);
  kivo::libs::RegisterStdString(caller);
  kivo::libs::RegisterStdMath(caller);
  kivo::libs::RegisterStdDateTime(caller);
  caller.DeclareLibraries();
  // A library name that nobody serves makes the call yield nothing.
  for (const char* name : disabled) {
    if (kivo::TFunction* function = program.FunctionHolder().FindFunction(name))
      function->library = "disabled";
  }
}

std::string ProgramText(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == '#') c = '$';
  }
  return text;
}

}  // namespace fuzz_engine
