/*
 * One shared 32-bit linear congruential state, set directly or from the clock, advanced by each
 * Random call.
 */
#include "common/random.h"

#include <time.h>

namespace common {
namespace {

std::uint32_t state = 0;

}  // namespace

std::uint32_t RandomSeed() {
  return state;
}

void SetRandomSeed(std::uint32_t seed) {
  state = seed;
}

void Randomize() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto nanoseconds =
      static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
  state = static_cast<std::uint32_t>(nanoseconds);
}

std::int32_t Random(std::int32_t range) {
  state = state * 134775813u + 1u;
  // Maps the new state onto 0..range-1 by its high 32 bits of state times range. With range 10 and
  // state 2^31 the result is 5.
  const std::uint64_t scaled = static_cast<std::uint64_t>(static_cast<std::uint32_t>(range)) * state;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(scaled >> 32));
}

}  // namespace common
