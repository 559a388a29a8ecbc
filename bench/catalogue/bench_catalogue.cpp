// A full catalogue of 5000 records: loading its data file must stay under 10 ms and one search under
// 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalogue/db_class.h"
#include "catalogue/search.h"

namespace {

// Any message means the benchmark measured a failure instead of the work.
class FailOnMessage : public catalogue::MessageSink, public catalogue::LoadEffects {
 public:
  // Prints the text to stderr before aborting, so a run that dies shows which message stopped it.
  void ShowMessage(const std::string& text) override {
    std::cerr << text << '\n';
    std::abort();
  }
  // These load effects do nothing, so whatever a load hands to the host is dropped.
  void SetStartScript(const std::string&) override {}
  void SetFinishScript(const std::string&) override {}
  void SetDateCriterion(common::DateTime) override {}
  void SetUpdaterEntry(int) override {}
  void RunStartScript() override {}
};

// One object serves as the message sink of every catalogue here and as the load effects of
// LoadFromFile; it is defined above FullCatalogue::db, which takes it when it is constructed, so
// it is initialised first.
FailOnMessage host;

// Names, comments and links of the lengths a real catalogue has, varied enough to compress like one.
void Fill(catalogue::TDBClass& db) {
  static const char* const kWords[] = {"free",   "editor", "player", "quest",  "studio", "image", "audio",
                                       "office", "chess",  "racing", "manual", "icons",  "suite", "viewer"};
  static const char* const kTypes[] = {"program", "game", "book", "theme"};
  // Example n = 20: a = kWords[6] "audio", b = kWords[1] "editor", c = kWords[140 % 13 = 10]
  // "manual", giving "audio editor 20", type "program" and date 36020.
  for (int n = 1; n <= catalogue::TDBClass::kCapacity; ++n) {
    const std::string a = kWords[n % 14], b = kWords[(n / 14) % 14], c = kWords[(n * 7) % 13];
    const std::string name = a + " " + b + " " + std::to_string(n);
    const std::string comment =
        "A " + c + " " + a + " for everyday use, version " + std::to_string(n % 97) + ".";
    const std::string link =
        "https://downloads.example.org/" + b + "/" + a + "-" + std::to_string(n) + ".zip";
    db.Item(db.AddItem(name, comment, kTypes[n % 4], link)).Date = 36000 + n % 4000;
  }
}

class FullCatalogue : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    // db is static and shared by every benchmark, so it is filled and saved only the first time;
    // later calls return at once.
    if (db.Count() > 0) return;
    Fill(db);
    path = (std::filesystem::temp_directory_path() / "lumarest-bench-data.lmo").string();
    // Every load reads this file, so failing to save aborts the run.
    if (!db.SaveToFile(path, {"main()\r\n{\r\n}\r\n", ""})) std::abort();
  }

  static catalogue::TDBClass db;
  static std::string path;
};

catalogue::TDBClass FullCatalogue::db{host};
std::string FullCatalogue::path;

BENCHMARK_DEFINE_F(FullCatalogue, LoadDataFile)(benchmark::State& state) {
  // One catalogue reads the same file each iteration; any outcome other than kLoaded aborts
  // instead of timing a failed load.
  catalogue::TDBClass loaded{host};
  for (auto _ : state) {
    if (loaded.LoadFromFile(path, host) != catalogue::LoadOutcome::kLoaded) std::abort();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK_REGISTER_F(FullCatalogue, LoadDataFile)->Unit(benchmark::kMillisecond);

void RunSearch(benchmark::State& state, const catalogue::TDBClass& db,
               const catalogue::TSearchCriteria& criteria) {
  const catalogue::TSortState sort;
  // Holds the row count of the last search, reported once after the loop.
  size_t rows = 0;
  for (auto _ : state) {
    rows = catalogue::RunSearch(db, criteria, sort).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_DEFINE_F(FullCatalogue, SearchTwoKeywords)(benchmark::State& state) {
  catalogue::TSearchCriteria criteria;
  criteria.text = "free editor";
  RunSearch(state, db, criteria);
}
BENCHMARK_REGISTER_F(FullCatalogue, SearchTwoKeywords)->Unit(benchmark::kMicrosecond);

// Every field, a wildcard, a negation and a date criterion.
BENCHMARK_DEFINE_F(FullCatalogue, SearchAllFields)(benchmark::State& state) {
  catalogue::TSearchCriteria criteria;
  criteria.text = "e?i !zzz";
  // Besides the default fields, searches the type and the link as well.
  criteria.inTyp = criteria.inLink = true;
  criteria.applyDate = true;
  criteria.date = 37000;
  RunSearch(state, db, criteria);
}
BENCHMARK_REGISTER_F(FullCatalogue, SearchAllFields)->Unit(benchmark::kMicrosecond);

// An empty search text lists and sorts every record.
BENCHMARK_DEFINE_F(FullCatalogue, SearchListingEverything)(benchmark::State& state) {
  // Default criteria, with empty text and no date.
  RunSearch(state, db, catalogue::TSearchCriteria{});
}
BENCHMARK_REGISTER_F(FullCatalogue, SearchListingEverything)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main for this file, with no Qt set-up.
BENCHMARK_MAIN();
