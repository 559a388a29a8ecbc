#include "tools/kivo/x11_display.h"

#include "desktop/x11/connection.h"

namespace kivo {

bool X11DisplayOpens() {
  return static_cast<bool>(desktop::XConnection());
}

}  // namespace kivo
