/*
 * Applies the bit, shift and power operators of numeric evaluation. Operands of bit operators and
 * shifts go through RoundToInt64, are combined as 64-bit integers, and are turned back into long
 * double. Power works on the values as they are and throws common::Failure where no real result
 * exists.
 */
#include "engine/arithmetic.h"

#include <cmath>
#include <cstdint>

#include "common/failure.h"
#include "engine/conversions.h"
#include "engine/expression_forms.h"

namespace engine {
namespace {

std::int64_t Bits(long double value) {
  return RoundToInt64(value);
}

long double Power(long double base, long double exponent) {
  // An exponent of 0 gives 1 even for base 0.
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent < 0) throw common::Failure("Invalid floating point operation");
    return 0;
  }
  // A negative base with a fractional exponent has no real result.
  if (base < 0 && exponent != std::rintl(exponent)) throw common::Failure("Invalid floating point operation");
  return std::pow(base, exponent);
}

long double Shift(long double value, long double count, bool left) {
  const std::uint64_t bits = static_cast<std::uint64_t>(Bits(value));
  const auto low =
      static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint64_t>(Bits(count))));
  int by = low;
  if (low < 0) {
    by = low & 31;
  } else if (low >= 64) {
    return 0;
  }
  // The shift runs on unsigned bits, so a right shift fills with zeros. For example, -8 shifted
  // right by 1 gives 9223372036854775804.
  return static_cast<long double>(static_cast<std::int64_t>(left ? bits << by : bits >> by));
}

}  // namespace

long double BitsOrPower(long double u, char op, long double v) {
  switch (op) {
    case '&':
      return static_cast<long double>(Bits(u) & Bits(v));
    case kOrCode:
      return static_cast<long double>(Bits(u) | Bits(v));
    case '#':
      return static_cast<long double>(Bits(u) ^ Bits(v));
    case '$':
      return Shift(u, v, true);
    case '%':
      return Shift(u, v, false);
    default:
      return Power(u, v);
  }
}

}  // namespace engine
