#pragma once

#include <memory>
#include <string>

#include "desktop/clipboard.h"
#include "engine/form_policy.h"
#include "engine/static_caller.h"

// kivo with windows and the X11 desktop. With the GUI they live in kivo's plug-in, loaded on first
// need, so that a script without windows starts without Qt and X11; without the GUI, no display
// counts as reachable and the GUI library is absent.
namespace kivo {

struct RunOptions {
  bool windowDialogs = false;
  // kPlain: the reference evaluation that reads every text anew, for comparing with the default.
  engine::Evaluation evaluation = engine::Evaluation::kCompiled;
  // Each error line followed by the place of the failing statement.
  bool places = false;
  // The script's name in those places.
  std::string name;
};

// DISPLAY is set or a Qt platform is chosen, and kivo was built with the GUI.
bool DisplayReachable();

// Runs the script resident with vcl_vcl, then serves its windows until the last form it showed
// closes. The exit status of kivo; 1 with a message on standard error when the plug-in is missing.
int RunGuiScript(std::string text, const RunOptions& options);

// desktop::SharedClipboard, from the plug-in: nullptr without a display or without the plug-in.
desktop::Clipboard* DesktopClipboard();

// vcl_vcl with a bridge of its own, for the listings; declares nothing without the GUI (and says
// so on standard error when the plug-in is missing).
class ListingLibraries {
 public:
  ListingLibraries();
  ~ListingLibraries();
  void Register(engine::TStaticCaller& caller);

 private:
  struct Bridge;
  std::unique_ptr<Bridge> bridge_;
};

}  // namespace kivo
