#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <string_view>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "engine/run_time_failure.h"
#include "gui_bridge/core/registrator.h"
#include "libs/script_libraries.h"
#include "tools/kivo/gui_run.h"
#include "tools/kivo/qt_host.h"
#include "tools/kivo/x11_display.h"

namespace kivo {
namespace {

constexpr int kExitRun = 0;
constexpr int kExitFailure = 1;
constexpr int kHaltCheckMs = 100;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Serves the windows while a form the script made is shown and the script has not halted.
void ServeForms(gui_bridge::TVCLRegistrator& bridge, const engine::RunContext& run) {
  auto done = [&] { return run.Halted || !bridge.AnyScriptFormVisible(); };
  if (done()) return;
  QEventLoop loop;
  auto check = [&] {
    if (done()) loop.quit();
  };
  QObject::connect(&bridge, &gui_bridge::TVCLRegistrator::formsChanged, &loop, check, Qt::QueuedConnection);
  // halt() inside a handler leaves the forms as they are.
  QTimer halted;
  QObject::connect(&halted, &QTimer::timeout, &loop, check);
  halted.start(kHaltCheckMs);
  loop.exec();
}

}  // namespace

struct ListingLibraries::Bridge {
  gui_bridge::TVCLRegistrator vcl;
};

bool DisplayReachable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool x11 = !platform || !*platform || std::string_view(platform).starts_with("xcb");
  if (!x11) return true;
  if (!IsSet("DISPLAY")) return false;
  // Qt ends the process when it cannot reach the X server; a dead DISPLAY runs without windows.
  return HoldX11Display();
}

int RunGuiScript(std::string text, const RunOptions& options) {
  QtHost host(stdin, stdout, stderr, options.windowDialogs);
  ReleaseX11Display();
  engine::TCLineParser program(options.evaluation);
  host.Serve(program, options.places);
  program.SetSourceName(options.name);
  int status = kExitRun;
  {
    gui_bridge::TVCLRegistrator bridge;
    bridge.AttachEngine(program.Context());
    try {
      libs::RegisterScriptLibraries(program.StaticCaller(), [&bridge](engine::TStaticCaller& caller) {
        bridge.RegisterVCLLibrary(caller);
      });
      program.StaticCaller().DeclareLibraries();
      program.SetSource(std::move(text));
      program.Prepare();
      // As in a run without windows, a run-time failure ends the call it happens in, silently;
      // the forms shown so far stay, and main's variables with them.
      engine::EndsNormally([&] { program.RunResident(); });
      ServeForms(bridge, program.Context());
    } catch (const common::Failure& failure) {
      host.ShowFailure(failure.what());
      status = kExitFailure;
    }
    bridge.ReleaseObjects({});
  }
  program.ReleaseFrames();
  engine::SetErrorHook(nullptr);
  return status;
}

ListingLibraries::ListingLibraries() : bridge_(std::make_unique<Bridge>()) {}
ListingLibraries::~ListingLibraries() = default;

void ListingLibraries::Register(engine::TStaticCaller& caller) {
  bridge_->vcl.AttachEngine(caller.Context());
  bridge_->vcl.RegisterVCLLibrary(caller);
}

}  // namespace kivo
