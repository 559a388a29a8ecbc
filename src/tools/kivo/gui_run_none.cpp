/*
 * Builds of kivo without the GUI: no display counts as reachable, a GUI run just returns 1, and
 * listings register nothing.
 */
#include "tools/kivo/gui_run.h"

namespace kivo {

struct ListingLibraries::Bridge {};

bool DisplayReachable() {
  return false;
}

int RunGuiScript(std::string, const RunOptions&) {
  return 1;
}

desktop::Clipboard* DesktopClipboard() {
  return desktop::SharedClipboard();
}

ListingLibraries::ListingLibraries() = default;
ListingLibraries::~ListingLibraries() = default;
void ListingLibraries::Register(engine::TStaticCaller&) {}

}  // namespace kivo
