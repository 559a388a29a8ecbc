#pragma once

#include <memory>
#include <string>

#include "engine/form_policy.h"
#include "engine/static_caller.h"

// kivo with windows. Built only with the GUI; without it, no display counts as reachable and the
// GUI library is absent.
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
// closes. The exit status of kivo.
int RunGuiScript(std::string text, const RunOptions& options);

// vcl_vcl with a bridge of its own, for the listings; declares nothing without the GUI.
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
