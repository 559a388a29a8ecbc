// Where scripts hold data, against Lua 5.4 in the same run: arrays, texts handed to library
// functions, appends, deep recursion and the start of the kivo tool. Each row runs its programs with
// the work and without it (`rounds` 0) in both languages, A B A B ..., and reports the CPU time of
// one unit of work in each (the difference of the two runs over the units), their ratio and, for
// the rows measured at several sizes, the exponent of the cost per size fitted over the sizes.
// Every program exports its result; the two languages must agree before anything is reported.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kivo_run.h"
#include "lua_peer.h"
#include "memory_meter.h"

namespace {

using Program = std::function<std::string(int rounds)>;

struct Pair {
  Program kivo;
  Program lua;
  bool strings = false;  // the Kivo program calls std_string
};

struct Seconds {
  double kivo = 0;
  double lua = 0;
};

double RunKivo(const std::string& text, bool strings, std::string& result) {
  KivoRun run(text, strings);
  const double seconds = run.Run();
  result = run.Exported();
  return seconds;
}

// One round of both languages at `rounds`, less the same programs at 0 rounds.
Seconds Once(const Pair& pair, int rounds) {
  Seconds took;
  std::string kivoResult;
  std::string luaResult;
  took.kivo = RunKivo(pair.kivo(rounds), pair.strings, kivoResult);
  LuaPeer lua(pair.lua(rounds));
  took.lua = lua.Run();
  luaResult = lua.Result();
  if (kivoResult != luaResult)
    throw std::runtime_error("results differ: kivo " + kivoResult + ", lua " + luaResult);
  std::string unused;
  took.kivo -= RunKivo(pair.kivo(0), pair.strings, unused);
  LuaPeer empty(pair.lua(0));
  took.lua -= empty.Run();
  return took;
}

std::string SizeName(int size) {
  return size % 1000 == 0 ? std::to_string(size / 1000) + "k" : std::to_string(size);
}

// Least squares slope of log(time per size) over log(size): 1 is linear, 2 quadratic.
double FittedExponent(const std::vector<int>& sizes, const std::vector<double>& seconds) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const double x = std::log(sizes[i]);
    const double y = std::log(std::max(seconds[i], 1e-12));
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Runs `pair` at every size each iteration; per unit figures for each size, and the exponent of
// Kivo's total cost at each size.
void CompareSizes(benchmark::State& state, const Pair& pair, const std::vector<int>& sizes) {
  QuietDiagnostics();
  std::vector<Seconds> total(sizes.size());
  for (auto _ : state) {
    double iteration = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
      const Seconds took = Once(pair, sizes[i]);
      total[i].kivo += took.kivo;
      total[i].lua += took.lua;
      iteration += took.kivo;
    }
    state.SetIterationTime(iteration);
  }
  std::vector<double> kivoSeconds;
  const double iterations = static_cast<double>(state.iterations());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string size = SizeName(sizes[i]);
    const double units = sizes[i] * iterations;
    state.counters["kivo_ns_" + size] = total[i].kivo / units * 1e9;
    state.counters["lua_ns_" + size] = total[i].lua / units * 1e9;
    state.counters["ratio_" + size] = total[i].kivo / total[i].lua;
    kivoSeconds.push_back(total[i].kivo / iterations);
  }
  if (sizes.size() > 1) state.counters["exponent"] = FittedExponent(sizes, kivoSeconds);
}

std::string Main(const std::string& body) {
  return "main()\r\n{\r\n" + body + "}\r\n";
}

// Fill an int array and sum it: per element.
void BM_ArrayFillSum(benchmark::State& state) {
  const Pair pair{[](int n) {
                    const std::string size = std::to_string(n);
                    return Main("  int a[" + std::to_string(std::max(n - 1, 0)) +
                                "];\r\n  int i;\r\n  int s;\r\n"
                                "  for (i = 0; i < " +
                                size + "; i++) { a[i] = i; }\r\n  for (i = 0; i < " + size +
                                "; i++) { s = s + a[i]; }\r\n  export s;\r\n");
                  },
                  [](int n) {
                    const std::string size = std::to_string(n);
                    return "local a = {}\nfor i = 0, " + size +
                           " - 1 do a[i] = i end\nlocal s = 0\nfor i = 0, " + size +
                           " - 1 do s = s + a[i] end\nreturn s\n";
                  }};
  CompareSizes(state, pair, {1000, 10000, 50000});
}
BENCHMARK(BM_ArrayFillSum)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A text of 131072 bytes made by doubling, in both languages, outside the difference.
const char kLongKivo[] =
    "  string s;\r\n  int j;\r\n  s = \"abcdefgh\";\r\n  for (j = 0; j < 14; j++) { s = s + s; }\r\n";
const char kLongLua[] = "local s = 'abcdefgh'\nfor j = 1, 14 do s = s .. s end\n";

// copy(s, i, 10) from the long text: per call.
void BM_CopyFromLongText(benchmark::State& state) {
  const Pair pair{[](int n) {
                    return Main(std::string(kLongKivo) + "  string t;\r\n  int i;\r\n  for (i = 0; i < " +
                                std::to_string(n) + "; i++) { t = copy(s, i + 1, 10); }\r\n  export t;\r\n");
                  },
                  [](int n) {
                    return std::string(kLongLua) + "local t = ''\nfor i = 0, " + std::to_string(n) +
                           " - 1 do t = string.sub(s, i + 1, i + 10) end\nreturn t\n";
                  },
                  true};
  CompareSizes(state, pair, {2000});
}
BENCHMARK(BM_CopyFromLongText)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// scanf for a byte the long text holds only at its end: per call.
void BM_ScanfLongText(benchmark::State& state) {
  const Pair pair{[](int n) {
                    return Main(std::string(kLongKivo) +
                                "  s = s + \"Z\";\r\n  int p;\r\n  int i;\r\n  for (i = 0; i < " +
                                std::to_string(n) + "; i++) { p = scanf(s, \"Z\", 1); }\r\n  export p;\r\n");
                  },
                  [](int n) {
                    return std::string(kLongLua) + "s = s .. 'Z'\nlocal p = 0\nfor i = 0, " +
                           std::to_string(n) + " - 1 do p = string.find(s, 'Z', 1, true) end\nreturn p\n";
                  },
                  true};
  CompareSizes(state, pair, {500});
}
BENCHMARK(BM_ScanfLongText)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// One-character appends to a growing text: per append.
void BM_Append(benchmark::State& state) {
  const Pair pair{[](int n) {
                    return Main("  string s;\r\n  int i;\r\n  for (i = 0; i < " + std::to_string(n) +
                                "; i++) { s = s + \"x\"; }\r\n  export s;\r\n");
                  },
                  [](int n) {
                    return "local s = ''\nfor i = 1, " + std::to_string(n) +
                           " do s = s .. 'x' end\nreturn s\n";
                  }};
  CompareSizes(state, pair, {1000, 10000, 50000, 100000});
}
BENCHMARK(BM_Append)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Recursion `depth` deep: the most memory a level holds, against Lua's.
void BM_DeepRecursionMemory(benchmark::State& state) {
  QuietDiagnostics();
  const std::string depth = std::to_string(state.range(0));
  std::size_t kivoBytes = 0;
  std::size_t luaBytes = 0;
  for (auto _ : state) {
    KivoRun kivo("down(int n) { if (n > 0) { down(n - 1); } }\r\nmain() { down(" + depth + "); }\r\n");
    const std::size_t before = memory_meter::Current();
    memory_meter::ResetPeak();
    state.SetIterationTime(kivo.Run());
    kivoBytes = std::max(kivoBytes, memory_meter::Peak() - before);
    LuaPeer lua("local function down(n) if n > 0 then down(n - 1) end end\ndown(" + depth + ")\n");
    lua.ResetPeak();
    const std::size_t held = lua.HeldBytes();
    lua.Run();
    luaBytes = std::max(luaBytes, lua.PeakBytes() - held);
  }
  const double levels = static_cast<double>(state.range(0));
  state.counters["kivo_bytes_per_level"] = static_cast<double>(kivoBytes) / levels;
  state.counters["lua_bytes_per_level"] = static_cast<double>(luaBytes) / levels;
  state.counters["ratio"] =
      static_cast<double>(kivoBytes) / static_cast<double>(std::max<std::size_t>(luaBytes, 1));
}
BENCHMARK(BM_DeepRecursionMemory)->Arg(9990)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A tool started on an empty program: the CPU time it took, and its peak resident memory. A child
// of this process inherits this process's peak, so the memory is measured one process further, by
// GNU time.
struct Started {
  double seconds = 0;
  double peakBytes = 0;
};

rusage RunChild(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t waited = 0;
  do {
    waited = wait4(child, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("could not run " + command[0] + ", status " + std::to_string(status));
  return usage;
}

Started Start(const std::vector<std::string>& command) {
  Started started;
  const rusage usage = RunChild(command);
  started.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  const std::string report = "/tmp/bench_start_peak.txt";
  std::vector<std::string> measured = {"/usr/bin/time", "-q", "-f", "%M", "-o", report};
  measured.insert(measured.end(), command.begin(), command.end());
  RunChild(measured);
  double kilobytes = 0;
  std::ifstream(report) >> kilobytes;
  started.peakBytes = kilobytes * 1024;
  return started;
}

std::string ToolNextToMe(const std::string& name) {
  char path[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);
  return self.substr(0, self.rfind('/') + 1) + name;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The start of `kivo --no-gui` on an empty program against `lua5.4 -e ""`, one after the other in
// each iteration: medians of the CPU time and of the peak memory.
void BM_KivoStart(benchmark::State& state) {
  const std::string empty = "/tmp/bench_kivo_empty.kv";
  std::ofstream(empty) << "main()\r\n{\r\n}\r\n";
  const std::string kivo = ToolNextToMe("kivo");
  std::vector<Started> kivoRuns;
  std::vector<Started> luaRuns;
  for (auto _ : state) {
    kivoRuns.push_back(Start({kivo, "--no-gui", empty}));
    luaRuns.push_back(Start({"/usr/bin/lua5.4", "-e", ""}));
    state.SetIterationTime(kivoRuns.back().seconds);
  }
  auto median = [](const std::vector<Started>& runs, double Started::*figure) {
    std::vector<double> values;
    for (const Started& run : runs) values.push_back(run.*figure);
    return Median(values);
  };
  const double kivoSeconds = median(kivoRuns, &Started::seconds);
  const double luaSeconds = median(luaRuns, &Started::seconds);
  const double kivoBytes = median(kivoRuns, &Started::peakBytes);
  const double luaBytes = median(luaRuns, &Started::peakBytes);
  state.counters["kivo_ms"] = kivoSeconds * 1e3;
  state.counters["lua_ms"] = luaSeconds * 1e3;
  state.counters["ratio"] = kivoSeconds / std::max(luaSeconds, 1e-6);
  state.counters["kivo_peak_MB"] = kivoBytes / 1e6;
  state.counters["lua_peak_MB"] = luaBytes / 1e6;
  state.counters["memory_ratio"] = kivoBytes / std::max(luaBytes, 1.0);
}
BENCHMARK(BM_KivoStart)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
