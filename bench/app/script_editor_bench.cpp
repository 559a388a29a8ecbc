// The script editor and the help's function list: reading what the libraries declare (once per
// run, on first use), making the editor window at start-up, and colouring a long script.
#include "app/app_state.h"
#include "app/editor/code_editor.h"
#include "app/scripting/library_catalogue.h"
#include "app/scripting/script_host.h"
#include "app/scripting/script_trust.h"
#include "app/ui/unattended.h"
#include "app/windows/script_editor_window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Program {
  app::UnattendedDialogs dialogs;
  app::NoDesktop desktop;
  app::AppState state{app::AppPaths::InFolder("/nonexistent"), dialogs, desktop};
  app::ScriptTrust trust{state};
  app::ScriptHost scripts{state, trust, [] { return app::ScriptObjects{}; },
                          [](const app::MailFields&) { return false; }};
};

void ReadLibraryCatalogue(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    app::LibraryCatalogue libraries(program.state);
    benchmark::DoNotOptimize(libraries.Functions().size());
  }
}
BENCHMARK(ReadLibraryCatalogue)->Unit(benchmark::kMillisecond);

// What start-up spends on the window that viewers never open.
void MakeScriptEditorWindow(benchmark::State& state) {
  Program program;
  app::LibraryCatalogue libraries(program.state);
  program.state.scriptTexts.SetStart(std::string(200, 'x') + "\r\nmain()\r\n{\r\n}\r\n");
  for (auto _ : state) {
    app::TForm8 window(program.state, libraries, program.scripts, nullptr);
    benchmark::DoNotOptimize(window.StartEditor().lines());
  }
}
BENCHMARK(MakeScriptEditorWindow)->Unit(benchmark::kMillisecond);

// A script of `lines` lines with every kind of token, coloured from its first line.
void ColourScript(benchmark::State& state) {
  Program program;
  app::LibraryCatalogue libraries(program.state);
  app::CodeEditor editor(libraries);
  QString text;
  for (int i = 0; i < state.range(0); ++i)
    text += QStringLiteral("  if (count > %1) { s = \"see http://example.org/\" + s; } /* note */ // done\n")
                .arg(i);
  editor.setText(text);
  for (auto _ : state) {
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
  }
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(ColourScript)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
