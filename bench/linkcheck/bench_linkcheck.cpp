// A catalogue's 5000 links across 50 hosts, each answer 50 ms late, checked with the default
// settings: under 20 s (one at a time would take 250 s). Driven the way a window drives it, one
// Poll() per turn of its event loop, no call may keep the loop from its other work for 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "link_server.h"
#include "linkcheck/link_checker.h"

namespace {

using Clock = std::chrono::steady_clock;
using linkcheck::testing::LinkServer;

constexpr int kHosts = 50;
constexpr int kLinks = 5000;

LinkServer& Server() {
  static const std::unique_ptr<LinkServer> server = [] {
    LinkServer::Options options;
    options.addresses.clear();
    for (int i = 0; i < kHosts; ++i) options.addresses.push_back("127.0.0." + std::to_string(i + 2));
    options.delay = 0.05;
    return std::make_unique<LinkServer>(options);
  }();
  return *server;
}

// Distinct links, the hosts taking turns as in a catalogue sorted by name.
std::vector<linkcheck::CheckJob> Jobs() {
  std::vector<linkcheck::CheckJob> jobs;
  for (int n = 1; n <= kLinks; ++n)
    jobs.push_back(
        {n, Server().Url("/ok?n=" + std::to_string(n), "127.0.0." + std::to_string(n % kHosts + 2))});
  return jobs;
}

void Report(benchmark::State& state, const linkcheck::LinkChecker& checker, Clock::duration took) {
  const auto alive =
      std::count_if(checker.Results().begin(), checker.Results().end(),
                    [](const auto& result) { return result.verdict.outcome == linkcheck::Outcome::kAlive; });
  if (alive != kLinks) state.SkipWithError("not every link was found alive");
  state.counters["links"] = kLinks;
  state.counters["seconds"] = std::chrono::duration<double>(took).count();
  state.counters["links_per_s"] = kLinks / std::chrono::duration<double>(took).count();
}

// As lmo checks.
void BM_CheckLinksBlocking(benchmark::State& state) {
  for (auto _ : state) {
    linkcheck::LinkChecker checker(Jobs(), {});
    const auto start = Clock::now();
    checker.Run();
    Report(state, checker, Clock::now() - start);
  }
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// As a window checks: one Poll(5 ms) per turn of its event loop (a zero-interval timer), which
// handles its other events between the calls; the longest call is the longest they wait. On a
// busy machine a call's wake-up can come late, which the time the call spent on the processor
// tells apart.
void BM_CheckLinksFromEventLoop(benchmark::State& state) {
  for (auto _ : state) {
    linkcheck::LinkChecker checker(Jobs(), {});
    std::vector<double> calls;
    double longestCpu = 0;
    const auto start = Clock::now();
    for (bool more = true; more;) {
      const auto before = Clock::now();
      const double cpuBefore = ThreadCpuMs();
      more = checker.Poll(std::chrono::milliseconds(5));
      longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuBefore);
      calls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    Report(state, checker, Clock::now() - start);
    std::sort(calls.begin(), calls.end());
    state.counters["poll_max_ms"] = calls.back();
    state.counters["poll_p99_ms"] = calls[calls.size() * 99 / 100];
    state.counters["poll_cpu_max_ms"] = longestCpu;
  }
}

}  // namespace

BENCHMARK(BM_CheckLinksBlocking)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CheckLinksFromEventLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
