#pragma once

#include <chrono>
#include <cstdint>

namespace kivo {

// Lets a costly between-statements hook run at most once an interval. A GUI's event processing
// takes microseconds where a statement takes a tenth of one; users notice neither a few
// milliseconds' wait nor a clock read every 128th statement, some ten microseconds apart.
class HookPace {
 public:
  using Clock = std::chrono::steady_clock;

  HookPace() = default;
  explicit HookPace(Clock::duration interval) : interval_(interval) {}

  bool Due() {
    if (interval_ == Clock::duration::zero()) return true;
    if (++ticks_ % kTicksPerLook != 0) return false;
    const Clock::time_point now = Clock::now();
    if (now - last_ < interval_) return false;
    last_ = now;
    return true;
  }

 private:
  static constexpr std::uint32_t kTicksPerLook = 128;
  Clock::duration interval_{};
  Clock::time_point last_{};
  std::uint32_t ticks_ = 0;
};

// How often a host with windows has its events processed while a script runs.
inline constexpr std::chrono::milliseconds kWindowEventInterval{5};

}  // namespace kivo
