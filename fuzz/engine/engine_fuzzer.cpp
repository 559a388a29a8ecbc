// Prepares and runs arbitrary text as a Kivo program. A statement budget, counted through the
// message-processing hook, and a memory budget stop runaway loops and text growth by halting
// the program the way the `halt` library function does.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/function_holder.h"
#include "engine/messages.h"
#include "libs/std_parts.h"

namespace {

constexpr int kStatementBudget = 5000;
constexpr std::size_t kMemoryBudget = 64u << 20;
constexpr std::size_t kMaxInput = 8192;

// Library functions that would read or write the machine's files.
constexpr const char* kDisabledFunctions[] = {"loadstr", "savestr"};

void RegisterHarmlessLibraries(kivo::TCLineParser& program) {
  kivo::TStaticCaller& caller = program.StaticCaller();
  kivo::libs::RegisterStdStandard(caller);
  kivo::libs::RegisterStdString(caller);
  kivo::libs::RegisterStdMath(caller);
  kivo::libs::RegisterStdDateTime(caller);
  caller.DeclareLibraries();
  // A library name that nobody serves makes the call yield nothing.
  for (const char* name : kDisabledFunctions) {
    if (kivo::TFunction* function = program.FunctionHolder().FindFunction(name))
      function->library = "disabled";
  }
}

// Include directives name arbitrary paths (devices among them); '#' never reaches the engine.
std::string WithoutDirectives(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == '#') c = '$';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  static const bool reporting = [] {
    kivo::SetErrorHook([](int, const std::string&, const std::string&) {});
    kivo::SetScriptDiagnostics(true);
    return true;
  }();
  (void)reporting;

  kivo::SilentHost host;
  kivo::TCLineParser program;
  program.SetHost(host);
  RegisterHarmlessLibraries(program);

  kivo::TFunctionHolder& holder = program.FunctionHolder();
  int budget = kStatementBudget;
  program.SetProcessMessagesHook([&holder, &budget] {
    if (--budget <= 0 || __sanitizer_get_current_allocated_bytes() > kMemoryBudget) holder.Halted = true;
  });
  holder.ProcessMessagesEnabled = true;
  try {
    program.Run(WithoutDirectives(data, size));
  } catch (const common::Failure&) {
    // Failures that reach the host are part of the contract, not findings.
  }
  return 0;
}
