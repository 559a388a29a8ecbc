#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Lets a costly between-statements hook run at most once an interval. A GUI's event processing
// takes microseconds where a statement takes a tenth of one; users notice neither a few
// milliseconds' wait nor a clock read every 128th statement, some ten microseconds apart.
class HookPace {
 public:
  using Clock = std::chrono::steady_clock;
  using ReadClock = Clock::time_point (*)();

  HookPace() = default;
  // The clock is a parameter so that tests can stand at any reading, a machine just booted among them.
  explicit HookPace(Clock::duration interval, ReadClock now = &Clock::now) : interval_(interval), now_(now) {}

  // The first look is always due: the clock's epoch may be as recent as the machine's start.
  bool Due() {
    if (interval_ == Clock::duration::zero()) return true;
    if (++ticks_ % kTicksPerLook != 0) return false;
    const Clock::time_point now = now_();
    if (looked_ && now - last_ < interval_) return false;
    looked_ = true;
    last_ = now;
    return true;
  }

 private:
  static constexpr std::uint32_t kTicksPerLook = 128;
  Clock::duration interval_{};
  ReadClock now_ = &Clock::now;
  Clock::time_point last_{};
  bool looked_ = false;
  std::uint32_t ticks_ = 0;
};

// How often a host with windows has its events processed while a script runs.
inline constexpr std::chrono::milliseconds kWindowEventInterval{5};

}  // namespace engine
