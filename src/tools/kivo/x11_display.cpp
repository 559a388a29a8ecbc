/*
 * Keeps one X connection in a function-local static, so the probe holds the server open until it
 * is released; the machine desktop is created on the first call.
 */
#include "tools/kivo/x11_display.h"

#include <memory>

#include "desktop/system_desktop.h"
#include "desktop/x11/connection.h"

namespace kivo {
namespace {

std::unique_ptr<desktop::XConnection>& Probe() {
  static std::unique_ptr<desktop::XConnection> probe;
  return probe;
}

}  // namespace

bool HoldX11Display() {
  Probe() = std::make_unique<desktop::XConnection>();
  return static_cast<bool>(*Probe());
}

void ReleaseX11Display() {
  Probe().reset();
}

desktop::Desktop& MachineDesktop() {
  static desktop::SystemDesktop system;
  return system;
}

}  // namespace kivo
