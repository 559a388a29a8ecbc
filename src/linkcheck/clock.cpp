/*
 * Real-time clock used when CheckOptions gives none; waiting blocks the calling thread.
 */
#include "linkcheck/clock.h"

#include <thread>

namespace linkcheck {

TimePoint SystemClock::Now() const {
  return std::chrono::system_clock::now();
}

void SystemClock::WaitUntil(TimePoint until) {
  std::this_thread::sleep_until(until);
}

}  // namespace linkcheck
