#include "desktop/reboot.h"

#include <systemd/sd-bus.h>

namespace desktop {

bool RequestReboot() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_system(&bus) < 0) return false;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  constexpr int kNotInteractive = 0;
  const int result =
      sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                         "org.freedesktop.login1.Manager", "Reboot", &error, nullptr, "b", kNotInteractive);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return result >= 0;
}

}  // namespace desktop
