// kivo's plug-in: runs with windows, the listings' vcl_vcl and the X11 desktop.

#include <QEventLoop>
#include <QTimer>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "engine/run_time_failure.h"
#include "gui_bridge/core/registrator.h"
#include "libs/script_libraries.h"
#include "tools/kivo/plugin.h"
#include "tools/kivo/qt_host.h"
#include "tools/kivo/x11_display.h"

namespace kivo {

struct ListingBridge {
  gui_bridge::TVCLRegistrator vcl;
};

namespace {

constexpr int kExitRun = 0;
constexpr int kExitFailure = 1;
constexpr int kHaltCheckMs = 100;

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

int RunWithWindows(std::string text, const RunOptions& options) {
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

ListingBridge* RegisterListing(engine::TStaticCaller& caller) {
  auto* bridge = new ListingBridge;
  bridge->vcl.AttachEngine(caller.Context());
  bridge->vcl.RegisterVCLLibrary(caller);
  return bridge;
}

void ReleaseListing(ListingBridge* bridge) {
  delete bridge;
}

}  // namespace
}  // namespace kivo

const kivo::Plugin* kivo_plugin() {
  static const kivo::Plugin plugin = {LUMAREST_VERSION,        kivo::HoldX11Display, kivo::RunWithWindows,
                                      kivo::RegisterListing,   kivo::ReleaseListing, kivo::MachineDesktop,
                                      desktop::SharedClipboard};
  return &plugin;
}
