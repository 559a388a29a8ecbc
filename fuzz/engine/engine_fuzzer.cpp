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
#include "engine/messages.h"
#include "engine/run_context.h"
#include "harmless_program.h"

namespace {

constexpr int kStatementBudget = 5000;
constexpr auto kTimeBudget = std::chrono::seconds(2);
constexpr std::size_t kMemoryBudget = 64u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool reporting = [] {
    engine::SetErrorHook([](int, const std::string&, const std::string&) {});
    engine::SetScriptDiagnostics(true);
    return true;
  }();
  (void)reporting;

  engine::SilentHost host;
  engine::TCLineParser program;
  program.SetHost(host);
  fuzz_engine::RegisterHarmlessLibraries(program, {"loadstr", "savestr"});

  engine::RunContext& run = program.Context();
  int budget = kStatementBudget;
  const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
  program.SetProcessMessagesHook([&run, &budget, deadline] {
    if (--budget <= 0 || __sanitizer_get_current_allocated_bytes() > kMemoryBudget ||
        std::chrono::steady_clock::now() > deadline) {
      run.Halted = true;
    }
  });
  run.ProcessMessagesEnabled = true;
  try {
    program.Run(fuzz_engine::ProgramText(data, size));
  } catch (const common::Failure&) {
    // Failures that reach the host are part of the contract, not findings.
  }
  return 0;
}
