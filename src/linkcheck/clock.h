#pragma once

#include "linkcheck/link_result.h"

namespace linkcheck {

// The time that retry delays and the result cache's ages are measured in; tests put in their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  // Returns at `until` or later. The checker calls it only when nothing is in flight.
  virtual void WaitUntil(TimePoint until) = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override;
  void WaitUntil(TimePoint until) override;
};

}  // namespace linkcheck
