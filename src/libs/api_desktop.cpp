/*
 * Holds an optional replacement desktop. ApiDesktop returns it while it is set and the machine
 * desktop otherwise.
 */
#include "libs/api_desktop.h"

namespace libs {
namespace {

desktop::Desktop* replacement = nullptr;

}  // namespace

desktop::Desktop& ApiDesktop() {
  return replacement ? *replacement : MachineDesktop();
}

void SetApiDesktop(desktop::Desktop* desktop) {
  replacement = desktop;
}

}  // namespace libs
