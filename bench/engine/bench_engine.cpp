// Interpreter speed against Lua 5.4, with the program's own set-up: diagnostics on and a host served
// as the program serves one (its events processed between statements, paced), so every statement
// pays what it pays inside the application. Each benchmark runs the same program in both languages in turn
// and reports the CPU time per unit (loop round or call) of each, start-up excluded, and their ratio (goal:
// 20 or less). The nesting benchmarks report time and peak memory per nesting level, and the fitted
// complexity.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/cline_parser.h"
#include "kivo_run.h"
#include "lua_peer.h"
#include "memory_meter.h"

namespace {

// Runs both programs in turn, A B A B ..., so drift on a shared machine hits both alike.
void Compare(benchmark::State& state, const std::string& kivoText, const std::string& luaText, double units) {
  QuietDiagnostics();
  LuaPeer lua(luaText);
  double kivoSeconds = 0;
  double luaSeconds = 0;
  for (auto _ : state) {
    KivoRun kivo(kivoText);
    const double seconds = kivo.Run();
    state.SetIterationTime(seconds);
    kivoSeconds += seconds;
    luaSeconds += lua.Run();
  }
  const double count = units * static_cast<double>(state.iterations());
  state.counters["kivo_ns"] = kivoSeconds / count * 1e9;
  state.counters["lua_ns"] = luaSeconds / count * 1e9;
  state.counters["ratio"] = kivoSeconds / luaSeconds;
}

// One assignment per round.
void BM_LoopRound(benchmark::State& state) {
  const std::string rounds = std::to_string(state.range(0));
  Compare(state, "main()\r\n{\r\n  int i;\r\n  while (i < " + rounds + ") { i = i + 1; }\r\n}\r\n",
          "local i = 0\nwhile i < " + rounds + " do i = i + 1 end\n", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_LoopRound)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One assignment per round of a counting loop, each language's own form of it.
void BM_ForRound(benchmark::State& state) {
  const std::string rounds = std::to_string(state.range(0));
  Compare(
      state,
      "main()\r\n{\r\n  int i;\r\n  int n;\r\n  for (i = 0; i < " + rounds + "; i++) { n = n + 1; }\r\n}\r\n",
      "local n = 0\nfor i = 1, " + rounds + " do n = n + 1 end\n", static_cast<double>(state.range(0)));
}
BENCHMARK(BM_ForRound)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

// fib(n) makes 2 * fib(n + 1) - 1 calls of itself.
void BM_Call(benchmark::State& state) {
  const auto n = state.range(0);
  double a = 0, b = 1;
  for (int i = 0; i < n + 1; ++i) {
    const double next = a + b;
    a = b;
    b = next;
  }
  const std::string arg = std::to_string(n);
  Compare(state,
          "fib(int n) { if (n < 2) { return n; exit; } return fib(n - 1) + fib(n - 2); }\r\n"
          "main() { float r; r = fib(" +
              arg + "); }\r\n",
          "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
          "local r = fib(" +
              arg + ")\n",
          2 * a - 1);
}
BENCHMARK(BM_Call)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Calls nested `depth` deep, each reading and writing a global: time per level, and its fit.
void BM_DeepCall(benchmark::State& state) {
  QuietDiagnostics();
  const std::string text =
      "int g;\r\ndown(int n) { if (n > 0) { g = g + 1; down(n - 1); g = g + 1; } }\r\nmain() { down(" +
      std::to_string(state.range(0)) + "); }\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    KivoRun kivo(text);
    state.ResumeTiming();
    kivo.Run();
  }
  state.SetComplexityN(state.range(0));
  state.counters["ns_per_level"] =
      benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeepCall)->RangeMultiplier(2)->Range(1000, 8000)->Complexity()->Unit(benchmark::kMillisecond);

// `depth` nested statements around one assignment of `value`, prepared and run; `open` and `close`
// wrap each level. A new value each time keeps any memo of texts from making a run cheaper.
std::string Nested(int64_t depth, const std::string& open, const std::string& close, int64_t value) {
  std::string text = "main()\r\n{\r\n  int x;\r\n  ";
  for (int64_t i = 0; i < depth; ++i) text += open;
  text += "x = " + std::to_string(value) + ";";
  for (int64_t i = 0; i < depth; ++i) text += close;
  return text + "\r\n}\r\n";
}

void MeasureNesting(benchmark::State& state, const std::string& open, const std::string& close) {
  QuietDiagnostics();
  std::size_t mostBytes = 0;
  int64_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = Nested(state.range(0), open, close, ++value);
    const std::size_t before = memory_meter::Current();
    memory_meter::ResetPeak();
    state.ResumeTiming();
    {
      engine::TCLineParser program;
      program.Run(text);
    }
    mostBytes = std::max(mostBytes, memory_meter::Peak() - before);
  }
  const double levels = static_cast<double>(state.range(0));
  state.SetComplexityN(state.range(0));
  state.counters["bytes_per_level"] = static_cast<double>(mostBytes) / levels;
  state.counters["ns_per_level"] =
      benchmark::Counter(levels * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NestedIf(benchmark::State& state) {
  MeasureNesting(state, "if (1) ", "");
}
BENCHMARK(BM_NestedIf)->RangeMultiplier(4)->Range(1000, 64000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_NestedBlock(benchmark::State& state) {
  MeasureNesting(state, "if (1) { ", " }");
}
BENCHMARK(BM_NestedBlock)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
