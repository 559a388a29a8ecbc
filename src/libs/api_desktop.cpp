#include "libs/api_desktop.h"

#include "desktop/system_desktop.h"

namespace libs {
namespace {

desktop::Desktop* replacement = nullptr;

}  // namespace

desktop::Desktop& ApiDesktop() {
  if (replacement) return *replacement;
  // Opened on first use: scripts that never touch the desktop never connect to it.
  static desktop::SystemDesktop system;
  return system;
}

void SetApiDesktop(desktop::Desktop* desktop) {
  replacement = desktop;
}

}  // namespace libs
