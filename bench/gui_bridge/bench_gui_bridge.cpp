// Member calls on the last of 100 components of a kind (target: 2 µs a call), and creating and
// releasing 100 buttons on a form (target: under 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "engine/cline_parser.h"
#include "engine/function_call.h"
#include "gui_bridge/core/registrator.h"
#include "libs/std_libraries.h"

namespace {

// A resident program with vcl_vcl that ran `main`.
struct Program {
  explicit Program(const std::string& main) {
    bridge.AttachEngine(program.Context());
    libs::RegisterStdLibraries(program.StaticCaller());
    bridge.RegisterVCLLibrary(program.StaticCaller());
    program.StaticCaller().DeclareLibraries();
    std::string source = "main()\r\n{\r\n";
    source.append(main).append("\r\n}\r\n");
    program.SetSource(std::move(source));
    program.Prepare();
    program.RunResident();
  }
  ~Program() {
    bridge.ReleaseObjects({});
    program.ReleaseFrames();
  }
  engine::TCLineParser program;
  gui_bridge::TVCLRegistrator bridge;
};

// The engine's whole call: argument binding, the library dispatch and the member. All 100 slots
// are full; vcl_vcl takes one of the engine's 100 object libraries, so the 99th component is the
// last that has members.
void MemberCallOnTheLastButton(benchmark::State& state) {
  Program p("for (int i = 1; i <= 100; i = i + 1) { addbutton(\"b\" + inttostr(i)); }");
  for (auto _ : state) {
    engine::CallFunction(p.program.CallStack(), "b99.gleft", "");
    benchmark::DoNotOptimize(engine::LastCallResult().intValue);
  }
}
BENCHMARK(MemberCallOnTheLastButton);

void MemberCallOnTheLastTimer(benchmark::State& state) {
  Program p("for (int i = 1; i <= 100; i = i + 1) { addtimer(\"t\" + inttostr(i)); }");
  for (auto _ : state) {
    engine::CallFunction(p.program.CallStack(), "t99.ginterval", "");
    benchmark::DoNotOptimize(engine::LastCallResult().intValue);
  }
}
BENCHMARK(MemberCallOnTheLastTimer);

void CreateAndReleaseHundredButtonsOnAForm(benchmark::State& state) {
  for (auto _ : state) {
    Program p("addform(\"f\");\r\nfor (int i = 1; i <= 100; i = i + 1) { addbutton(\"b\" + inttostr(i)); }");
    auto* form = qobject_cast<QWidget*>(p.bridge.Object(gui_bridge::Kind::kForm, "f"));
    for (int i = 1; i <= 100; ++i) {
      std::string name = "b";
      name += std::to_string(i);
      qobject_cast<QWidget*>(p.bridge.Object(gui_bridge::Kind::kButton, name))->setParent(form);
    }
    form->show();
  }
  state.SetLabel("with the program, its preparation and showing the form");
}
BENCHMARK(CreateAndReleaseHundredButtonsOnAForm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
