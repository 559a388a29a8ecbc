// Start-up to a shown main window over a full catalogue (5000 records): the target is 300 ms. Also
// with a start script that runs: the program, its bridge, the libraries and the host objects set up.
#include "app/application.h"
#include "app/ui/unattended.h"
#include "app/windows/main_window/main_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

// Discards every message the catalogue sends, so writing the data file never waits on a dialog.
class QuietSink final : public catalogue::MessageSink {
 public:
  void ShowMessage(const std::string&) override {}
};

// A catalogue of `count` varied records in `folder`/data.lmo.
void WriteCatalogue(const std::string& folder, int count, const std::string& startScript) {
  QuietSink sink;
  catalogue::TDBClass db(sink);
  db.SetVersion("5.0");
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    // Every third record (i = 0, 3, 6 ...) is a "program" and the rest are games, and the links
    // cycle through 97 groups, so the 5000 records are not all alike.
    const int n = db.AddItem(
        "Program " + number + " Deluxe Edition", "Version " + number + " with a longer comment\r\nline two",
        i % 3 == 0 ? "program" : "game",
        "http://files.example.org/group/g" + std::to_string(i % 97) + "/files/" + number + ".zip");
    db.Item(n).Date = 38000 + i % 2000;
  }
  // The start script given by the benchmark is saved into data.lmo, so one writer serves both the
  // plain start-up and the scripted one.
  db.SaveToFile(folder + "/data.lmo", {startScript, ""});
}

constexpr char kButtonsScript[] =
    "shown() { showmessage(dbver); }\r\nmain()\r\n{\r\n  pbutton1.scaption(\"Info\");\r\n"
    "  pbutton1.onclick(\"shown\");\r\n  pbutton1.svisible(true);\r\n}\r\n";

void StartUp(benchmark::State& state, const std::string& startScript) {
  QTemporaryDir folder;
  const std::string path = folder.path().toStdString();
  WriteCatalogue(path, static_cast<int>(state.range(0)), startScript);
  QFile config(folder.filePath(QStringLiteral("config.ini")));
  // Run=always under [Scripts] is what lets a start script saved in data.lmo run at start-up; if
  // the file cannot be written, the benchmark is skipped.
  if (!config.open(QIODevice::WriteOnly) || config.write("[Scripts]\nRun=always\n") < 0)
    state.SkipWithError("no config.ini");
  config.close();
  app::UnattendedDialogs dialogs;
  app::NoDesktop desktop;
  // The folder and config.ini are written once, outside the loop, so each iteration times a whole
  // Application built from them, from StartUp to a shown main window.
  for (auto _ : state) {
    app::Application lumarest(app::AppPaths::InFolder(path), dialogs, desktop);
    if (!lumarest.StartUp()) state.SkipWithError("start-up failed");
    lumarest.MainWindow().show();
    // Lets the shown window handle its pending events inside the timed iteration.
    QApplication::processEvents();
    benchmark::DoNotOptimize(lumarest.State().db.Count());
  }
  state.counters["records"] = static_cast<double>(state.range(0));
}

void StartUpToShownWindow(benchmark::State& state) {
  StartUp(state, "");
}
BENCHMARK(StartUpToShownWindow)->Arg(5000)->Unit(benchmark::kMillisecond);

void StartUpWithAStartScript(benchmark::State& state) {
  StartUp(state, kButtonsScript);
}
BENCHMARK(StartUpWithAStartScript)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // With overwrite 0, the offscreen platform is used only when QT_QPA_PLATFORM is not already set;
  // it has to be set before QApplication is constructed, and that must exist before any benchmark
  // makes a window.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
