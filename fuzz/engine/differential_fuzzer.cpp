// Runs each input as a Kivo program twice, with compiled evaluation and with plain evaluation (the
// reference that reads every text anew), and requires the two runs to show the same: every message
// printed and dialog asked, every error reported with its trace, the failure that reached the
// host, the hook's calls, the exported values and the global variables left at the end. A
// statement budget, counted through the hook, halts runaway loops at the same point in both runs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/function_call.h"
#include "engine/messages.h"
#include "engine/run_context.h"
#include "harmless_program.h"

namespace {

constexpr int kStatementBudget = 5000;

// A host that writes down everything a script shows or asks.
class RecordingHost : public engine::SilentHost {
 public:
  explicit RecordingHost(std::string& log) : log_(log) {}

  void ShowMessage(const std::string& text) override { log_ += "show " + text + "\n"; }
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override {
    log_ += "input " + caption + "|" + prompt + "|" + initial + "\n";
    return initial;
  }
  int MessageDlg(const std::string& text, int type, int buttons) override {
    log_ += "dialog " + text + "|" + std::to_string(type) + "|" + std::to_string(buttons) + "\n";
    return kResultOther;
  }
  void ProcessMessages() override { log_ += "messages\n"; }

 private:
  std::string& log_;
};

void RecordGlobals(engine::RunContext& run, std::string& log) {
  engine::TVarHandler& global = run.GlobalScope();
  for (int i = 1; i <= global.EntryCount(); ++i) {
    const engine::TVarEntry* entry = global.EntryAt(i);
    log +=
        "global " + entry->name + " " + engine::KindWord(entry->kind) + " " + global.EntryValueText(i) + "\n";
  }
  for (std::size_t i = 0; i < run.ExportNames.size(); ++i) {
    log += "export " + run.ExportNames[i] + "=" + run.ExportValues[i] + "\n";
  }
}

// Everything one run shows.
std::string Run(const std::string& text, bool plain) {
  std::string log;
  engine::SetErrorHook([&log](int code, const std::string& message, const std::string& trace) {
    log += "error " + std::to_string(code) + " " + message + " after " + trace + "\n";
  });
  engine::SetScriptDiagnostics(true);
  // What the process keeps between programs starts alike for both runs.
  engine::ClearTrace();
  engine::LastCallResult() = engine::TResultHandler();

  RecordingHost host(log);
  engine::TCLineParser program(plain ? engine::Evaluation::kPlain : engine::Evaluation::kCompiled);
  program.SetHost(host);
  engine::RunContext& run = program.Context();
  // Functions whose answers differ from run to run, or that reach the machine's files.
  fuzz_engine::RegisterHarmlessLibraries(program, {"loadstr", "savestr", "random", "randomize",
                                                   "getcurrentdate", "getcurrenttime", "getcurrentdatetime"});

  int hookCalls = 0;
  program.SetProcessMessagesHook([&run, &hookCalls] {
    if (++hookCalls >= kStatementBudget) run.Halted = true;
  });
  run.ProcessMessagesEnabled = true;
  try {
    program.Run(text);
  } catch (const common::Failure& failure) {
    log += "failure " + std::string(failure.what()) + "\n";
  }
  log += "hook calls " + std::to_string(hookCalls) + "\n";
  RecordGlobals(run, log);
  engine::SetErrorHook(nullptr);
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz_engine::ProgramText(data, size);
  const std::string compiled = Run(text, false);
  const std::string plain = Run(text, true);
  if (compiled != plain) {
    const std::string report =
        "Compiled and plain evaluation differ.\n--- compiled\n" + compiled + "--- plain\n" + plain;
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::abort();
  }
  return 0;
}
