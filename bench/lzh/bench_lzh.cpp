#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>

#include "catalogue/lzh/codec.h"
#include "lha_peer.h"
#include "mix.h"

namespace {

using lzh_bench::Mix;

void BM_CompressMix(benchmark::State& state) {
  const std::string& text = Mix();
  size_t packed = 0;
  for (auto _ : state) {
    const std::string out = catalogue::CompressString(text);
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(text.size());
}

void BM_DecompressMix(benchmark::State& state) {
  const std::string packed = catalogue::CompressString(Mix());
  for (auto _ : state) {
    const std::string out = catalogue::DecompressString(packed);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Mix().size()));
}

// A run of one byte unpacks as a chain of longest matches whose source overlaps their target.
void BM_DecompressRun(benchmark::State& state) {
  const std::string run(16 << 20, 'a');
  const std::string packed = catalogue::CompressString(run);
  for (auto _ : state) {
    const std::string out = catalogue::DecompressString(packed);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * run.size()));
}

BENCHMARK(BM_CompressMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressRun)->Unit(benchmark::kMillisecond);

using lzh_bench::Seconds;

// The least of the times seen: other work on the machine only ever adds to a time.
class Best {
 public:
  void Add(Seconds s) {
    best_.wall = std::min(best_.wall, s.wall);
    best_.cpu = std::min(best_.cpu, s.cpu);
  }
  const Seconds& operator()() const { return best_; }

 private:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  Seconds best_{kNever, kNever};
};

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Seconds Compress() {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = ProcessorSeconds();
  benchmark::DoNotOptimize(catalogue::CompressString(Mix()).data());
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          ProcessorSeconds() - cpu};
}

Seconds Minus(const Seconds& a, const Seconds& b, double divisor = 1) {
  return {(a.wall - b.wall) / divisor, (a.cpu - b.cpu) / divisor};
}

constexpr double kGoal = 0.50;

// How a ratio stands against the goal, for wall-clock and processor time apart.
const char* GoalVerdict(double wall, double cpu) {
  if (wall <= kGoal && cpu <= kGoal) return "met";
  if (cpu <= kGoal) return "cpu only";
  if (wall <= kGoal) return "wall only";
  return "not met";
}

// Our packer against lha on the same input, in rounds that take turns so that both meet the same
// load. lha is a Java program, and its start-up dominates a run on a few megabytes, so it is
// measured three ways: one whole run, as a user packs a file; one run less a run on a 1 KiB text;
// and what each further copy of the input costs in one run, once the JIT has compiled the packer,
// the strictest. Processor time counts all of the JVM's threads. Its JIT and collector run beside
// the packer, so lha's wall-clock time grows, and the ratios fall, while another program holds a
// core: compare runs made on an idle machine.
void CompareWithLha() {
  constexpr int kRounds = 5;
  const double megabytes = static_cast<double>(Mix().size()) / 1e6;
  std::printf("== compression against lha (jlha-utils), %.1f MB mix, best of %d rounds\n", megabytes,
              kRounds);
  std::optional<lzh_bench::LhaPeer> lha = lzh_bench::LhaPeer::Prepare(Mix());
  if (!lha) {
    std::printf("lha not found: no comparison (scripts/install-deps.sh installs jlha-utils)\n");
    return;
  }
  Best ours, start_up, one, all;
  for (int round = 0; round < kRounds; ++round) {
    ours.Add(Compress());
    start_up.Add(lha->StartUp());
    one.Add(lha->OneCopy());
    all.Add(lha->AllCopies());
  }
  const Seconds lha_warm = Minus(all(), one(), lzh_bench::LhaPeer::kCopies - 1);
  const Seconds lha_once = Minus(one(), start_up());
  std::printf("%-46s %9s %9s %9s\n", "", "wall ms", "cpu ms", "MB/s cpu");
  const auto row = [&](const char* what, const Seconds& s) {
    std::printf("%-46s %9.0f %9.0f %9.1f\n", what, s.wall * 1e3, s.cpu * 1e3, megabytes / s.cpu);
  };
  row("lumarest", ours());
  row("lha, each further copy in one run (warm JIT)", lha_warm);
  row("lha, one run less its start-up", lha_once);
  row("lha, one run", one());
  row("lha, start-up (one run on a 1 KiB text)", start_up());
  std::printf("%-46s %9s %9s   goal: at most %.2f\n", "ratio to lha", "wall", "cpu", kGoal);
  const auto ratio = [&](const char* what, const Seconds& peer) {
    const double wall = ours().wall / peer.wall;
    const double cpu = ours().cpu / peer.cpu;
    std::printf("  %-44s %9.2f %9.2f   %s\n", what, wall, cpu, GoalVerdict(wall, cpu));
  };
  ratio("one whole run", one());
  ratio("one run less start-up", lha_once);
  ratio("warm copies", lha_warm);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CompareWithLha();
  return 0;
}
