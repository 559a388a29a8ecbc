#include "tools/kivo/gui_run.h"

namespace kivo_tool {

struct ListingLibraries::Bridge {};

bool DisplayReachable() {
  return false;
}

int RunGuiScript(std::string, const RunOptions&) {
  return 1;
}

ListingLibraries::ListingLibraries() = default;
ListingLibraries::~ListingLibraries() = default;
void ListingLibraries::Register(kivo::TStaticCaller&) {}

}  // namespace kivo_tool
