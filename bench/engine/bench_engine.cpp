// Interpreter speed with the program's own set-up: diagnostics on and the message-processing
// hook installed and enabled, so every statement pays what it pays inside the application.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/cline_parser.h"
#include "engine/function_holder.h"
#include "engine/messages.h"

namespace {

void RunProgram(const std::string& text) {
  kivo::TCLineParser program;
  program.SetProcessMessagesHook([] {});
  program.FunctionHolder().ProcessMessagesEnabled = true;
  program.Run(text);
}

void QuietDiagnostics() {
  kivo::SetErrorHook([](int, const std::string&, const std::string&) {});
  kivo::SetScriptDiagnostics(true);
}

// One assignment per round: `statements` counts the assignments run.
void BM_CountingLoop(benchmark::State& state) {
  QuietDiagnostics();
  const auto rounds = state.range(0);
  const std::string text =
      "main()\r\n{\r\n  int i;\r\n  while (i < " + std::to_string(rounds) + ") { i = i + 1; }\r\n}\r\n";
  for (auto _ : state) RunProgram(text);
  state.counters["statements"] = benchmark::Counter(
      static_cast<double>(rounds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CountingLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

// fib(n) makes 2 * fib(n + 1) - 1 calls of itself.
void BM_RecursiveCalls(benchmark::State& state) {
  QuietDiagnostics();
  const auto n = state.range(0);
  const std::string text =
      "fib(int n) { if (n < 2) { return n; exit; } return fib(n - 1) + fib(n - 2); }\r\n"
      "main() { float r; r = fib(" +
      std::to_string(n) + "); }\r\n";
  double a = 0, b = 1;
  for (int i = 0; i < n + 1; ++i) {
    const double next = a + b;
    a = b;
    b = next;
  }
  const double calls = 2 * a - 1;
  for (auto _ : state) RunProgram(text);
  state.counters["calls"] =
      benchmark::Counter(calls * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecursiveCalls)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
