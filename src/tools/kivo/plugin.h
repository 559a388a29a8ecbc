#pragma once

#include <string>

#include "desktop/clipboard.h"
#include "desktop/desktop.h"
#include "engine/static_caller.h"
#include "tools/kivo/gui_run.h"

// What kivo's plug-in offers: everything that needs Qt or X11. The plug-in takes the engine and
// the libraries from kivo, which exports them, so both must come from the same build: the version
// is checked before anything else is used.
namespace kivo {

// The bridge behind one listing's vcl_vcl.
struct ListingBridge;

struct Plugin {
  const char* version;
  // Whether the X server that DISPLAY names accepts a connection, held until the run starts.
  bool (*holdDisplay)();
  int (*runGuiScript)(std::string text, const RunOptions& options);
  ListingBridge* (*registerListing)(engine::TStaticCaller& caller);
  void (*releaseListing)(ListingBridge* bridge);
  desktop::Desktop& (*machineDesktop)();
  desktop::Clipboard* (*sharedClipboard)();
};

// The plug-in's file name, and the name of its one exported function.
constexpr char kPluginFile[] = "kivo-gui.so";
constexpr char kPluginEntry[] = "kivo_plugin";

}  // namespace kivo

extern "C" const kivo::Plugin* kivo_plugin();
