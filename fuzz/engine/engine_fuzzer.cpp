// Prepares and runs arbitrary text as a Kivo program. A statement budget, counted through the
// message-processing hook, a time budget and a memory budget stop runaway loops and text growth
// by halting the program the way the `halt` library function does. The engine's own limits (text
// size, call nesting) bound everything else, so inputs of any size run.

#include <sanitizer/allocator_interface.h>

#include <chrono>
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
constexpr auto kTimeBudget = std::chrono::seconds(2);
constexpr std::size_t kMemoryBudget = 64u << 20;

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

// Include directives would read the machine's files, as loadstr would; '#' never reaches the engine.
std::string WithoutDirectives(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text) {
    if (c == '#') c = '$';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
  const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
  program.SetProcessMessagesHook([&holder, &budget, deadline] {
    if (--budget <= 0 || __sanitizer_get_current_allocated_bytes() > kMemoryBudget ||
        std::chrono::steady_clock::now() > deadline) {
      holder.Halted = true;
    }
  });
  holder.ProcessMessagesEnabled = true;
  try {
    program.Run(WithoutDirectives(data, size));
  } catch (const common::Failure&) {
    // Failures that reach the host are part of the contract, not findings.
  }
  return 0;
}
