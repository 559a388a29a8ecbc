#pragma once

#include <ctime>

// This thread's CPU seconds: other work on a shared machine does not count, as it does in wall time.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
