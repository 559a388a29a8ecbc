// kivo's side of its plug-in: loaded on the first call that needs windows or the X11 desktop.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/failure.h"
#include "libs/api_desktop.h"
#include "tools/kivo/gui_run.h"
#include "tools/kivo/plugin.h"

namespace kivo {
namespace {

constexpr int kExitFailure = 1;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// KIVO_PLUGIN_DIR is the plug-in's folder relative to kivo's own, as installed and as built.
std::string PluginPath() {
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string program(self, length > 0 ? static_cast<std::size_t>(length) : 0);
  return program.substr(0, program.rfind('/') + 1) + KIVO_PLUGIN_DIR "/" + kPluginFile;
}

struct Loaded {
  const Plugin* plugin = nullptr;
  // Why there is none.
  std::string error;
};

Loaded Load() {
  const std::string path = PluginPath();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return {nullptr, dlerror()};
  auto entry = reinterpret_cast<const Plugin* (*)()>(dlsym(library, kPluginEntry));
  if (!entry) return {nullptr, dlerror()};
  const Plugin* plugin = entry();
  if (std::string_view(plugin->version) != LUMAREST_VERSION)
    return {nullptr, path + " is of version " + plugin->version + ", kivo of " LUMAREST_VERSION};
  return {plugin, {}};
}

// Once per process; the library stays loaded to the end.
const Loaded& LoadedPlugin() {
  static const Loaded loaded = Load();
  return loaded;
}

const Plugin* ThePlugin() {
  return LoadedPlugin().plugin;
}

std::string PluginMissing() {
  return "cannot load the windows and desktop plug-in: " + LoadedPlugin().error;
}

}  // namespace

bool DisplayReachable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool x11 = !platform || !*platform || std::string_view(platform).starts_with("xcb");
  if (!x11) return true;
  if (!IsSet("DISPLAY")) return false;
  // Qt ends the process when it cannot reach the X server; a dead DISPLAY runs without windows.
  // Without the plug-in the display counts as reachable, and the run says what is missing.
  return !ThePlugin() || ThePlugin()->holdDisplay();
}

int RunGuiScript(std::string text, const RunOptions& options) {
  if (!ThePlugin()) {
    std::fprintf(stderr, "kivo: %s (--no-gui runs without windows)\n", PluginMissing().c_str());
    return kExitFailure;
  }
  return ThePlugin()->runGuiScript(std::move(text), options);
}

desktop::Clipboard* DesktopClipboard() {
  return ThePlugin() ? ThePlugin()->sharedClipboard() : nullptr;
}

struct ListingLibraries::Bridge {
  ListingBridge* listing = nullptr;
  ~Bridge() {
    if (listing) ThePlugin()->releaseListing(listing);
  }
};

ListingLibraries::ListingLibraries() : bridge_(std::make_unique<Bridge>()) {}
ListingLibraries::~ListingLibraries() = default;

void ListingLibraries::Register(engine::TStaticCaller& caller) {
  if (ThePlugin()) {
    bridge_->listing = ThePlugin()->registerListing(caller);
  } else {
    std::fprintf(stderr, "kivo: %s; vcl_vcl is not listed\n", PluginMissing().c_str());
  }
}

}  // namespace kivo

namespace libs {

// In place of the one in lumarest_libs, which would link X11 into kivo. Without the plug-in each
// desktop call fails, as run-time failures do, silently: the reason is said once.
desktop::Desktop& MachineDesktop() {
  if (const kivo::Plugin* plugin = kivo::ThePlugin()) return plugin->machineDesktop();
  static bool said = false;
  if (!said) std::fprintf(stderr, "kivo: %s\n", kivo::PluginMissing().c_str());
  said = true;
  throw common::Failure(kivo::PluginMissing());
}

}  // namespace libs
