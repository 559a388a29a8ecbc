// "Check links" in the editor over 5000 records whose links spread over 50 hosts, each answer 50 ms
// late: the whole check under 20 s, and the window's event loop never kept from its other work for
// 50 ms meanwhile (the check's steps, the progress shown, the result list and the kept results).
#include "app/application.h"
#include "app/ui/unattended.h"
#include "app/windows/link_check_window.h"
#include "app/windows/special_functions_window.h"
#include "catalogue/db_class.h"
#include "link_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using linkcheck::testing::LinkServer;

constexpr int kHosts = 50;
constexpr int kLinks = 5000;

class QuietSink final : public catalogue::MessageSink {
 public:
  void ShowMessage(const std::string&) override {}
};

std::string Host(int i) {
  return "127.0.0." + std::to_string(i % kHosts + 2);
}

LinkServer& Server() {
  static const std::unique_ptr<LinkServer> server = [] {
    LinkServer::Options options;
    options.addresses.clear();
    for (int i = 0; i < kHosts; ++i) options.addresses.push_back(Host(i));
    options.delay = 0.05;
    return std::make_unique<LinkServer>(options);
  }();
  return *server;
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// An editor's folder whose data.lmo links each record to the server, the hosts taking turns.
void WriteEditorFolder(const QTemporaryDir& folder) {
  QuietSink sink;
  catalogue::TDBClass db(sink);
  for (int n = 1; n <= kLinks; ++n)
    db.AddItem("Program " + std::to_string(n), "", "program",
               Server().Url("/ok?n=" + std::to_string(n), Host(n)));
  db.SaveToFile(folder.filePath(QStringLiteral("data.lmo")).toStdString(), {});
  QFile config(folder.filePath(QStringLiteral("config.ini")));
  if (config.open(QIODevice::WriteOnly)) config.write("[Main]\nIsEditor=1\n");
}

void CheckLinksInTheWindow(benchmark::State& state) {
  QTemporaryDir folder;
  WriteEditorFolder(folder);
  // The results are kept in the folder, so that every check asks every link.
  setenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("user-data")).toLocal8Bit().constData(), 1);
  app::UnattendedDialogs dialogs;
  app::NoDesktop desktop;
  app::Application lumarest(app::AppPaths::InFolder(folder.path().toStdString()), dialogs, desktop);
  if (!lumarest.StartUp()) state.SkipWithError("start-up failed");
  app::LinkCheckWindow& window = lumarest.SpecialFunctions().LinkCheck();
  for (auto _ : state) {
    // A zero-interval timer fires on every turn of the loop: the time between two of its shots is
    // the longest that any event waited. On a busy machine a turn's wake-up can come late, which
    // the processor time that the turn took tells apart.
    QTimer turns;
    QElapsedTimer sinceLast;
    std::vector<double> gaps;
    double cpuLast = ThreadCpuMs();
    double longestCpu = 0;
    const auto turn = [&] {
      const double cpu = ThreadCpuMs();
      longestCpu = std::max(longestCpu, cpu - cpuLast);
      cpuLast = cpu;
      gaps.push_back(static_cast<double>(sinceLast.nsecsElapsed()) / 1e6);
      sinceLast.restart();
    };
    QObject::connect(&turns, &QTimer::timeout, turn);
    QElapsedTimer took;
    took.start();
    window.Start();
    sinceLast.start();
    turns.start(0);
    while (window.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    turn();
    state.counters["seconds"] = static_cast<double>(took.elapsed()) / 1000;
    std::sort(gaps.begin(), gaps.end());
    state.counters["loop_gap_max_ms"] = gaps.back();
    state.counters["loop_gap_p99_ms"] = gaps[gaps.size() * 99 / 100];
    state.counters["loop_gap_cpu_max_ms"] = longestCpu;
  }
  state.counters["links"] = kLinks;
}
BENCHMARK(CheckLinksInTheWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
