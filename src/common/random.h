#pragma once

#include <cstdint>

// The process-wide pseudo-random generator. Scripts and the mail window draw from the same state,
// so a sequence repeats only when nothing else draws in between. The state is 0 at start-up.
namespace common {

std::uint32_t RandomSeed();
void SetRandomSeed(std::uint32_t seed);

// Seeds from the low 32 bits of the monotonic high-resolution clock.
void Randomize();

// Advances the state (state * 134775813 + 1) and scales it to 0..range-1; the range is taken as
// an unsigned 32-bit number, so a negative one yields an unsigned result seen as signed.
std::int32_t Random(std::int32_t range);

}  // namespace common
