/*
 * Computes the math library's functions in long double and converts each result to double through
 * Checked. Checked throws common::Failure for NaN, or for an infinity that finite arguments
 * produced. NonZero guards each division and logarithm against an exact zero, and IsZero and
 * SameValue pick out the near-zero and near-equal special cases. The rounding functions go through
 * a 64-bit whole part before wrapping to 32 bits.
 */
#include "libs/math_functions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/failure.h"

namespace libs {
namespace {

using Extended = long double;

constexpr Extended kTiny = 1e-16L;

// An extended result stored as a double: NaN is an invalid operation, and an infinity reached from
// finite arguments is a division by zero or an overflow.
template <typename... Args>
double Checked(Extended result, Args... arguments) {
  const auto stored = static_cast<double>(result);
  // A fold over every argument: an infinite argument lets an infinite result through, while Sin of
  // infinity still yields NaN and fails.
  const bool infiniteArgument = (std::isinf(arguments) || ...);
  if (std::isnan(stored) || (std::isinf(stored) && !infiniteArgument)) {
    throw common::Failure("Floating point domain error");
  }
  return stored;
}

bool IsZero(Extended x) {
  return std::fabs(x) <= kTiny;
}

bool SameValue(Extended x, Extended y) {
  // Relative tolerance with an absolute floor: values within 1e-16 times the smaller magnitude
  // count as equal, and near zero the bound is 1e-16 itself.
  return std::fabs(x - y) <= std::max(kTiny * std::min(std::fabs(x), std::fabs(y)), kTiny);
}

Extended NonZero(Extended x) {
  if (x == 0) throw common::Failure("Division by zero");
  return x;
}

// The two inverse hyperbolic tangents: infinite at ±1 by definition, the log ratio elsewhere.
double HalfLogRatio(Extended numerator, Extended denominator, double x) {
  if (SameValue(x, 1)) return std::numeric_limits<double>::infinity();
  if (SameValue(x, -1)) return -std::numeric_limits<double>::infinity();
  return Checked(0.5L * std::log(NonZero(numerator / NonZero(denominator))), x);
}

std::int64_t WholePart(double x) {
  // Written as a negated comparison so that NaN fails too; the bound of 2^63 keeps the cast within
  // int64.
  if (!(std::fabs(x) < 0x1p63)) throw common::Failure("Invalid floating point operation");
  return static_cast<std::int64_t>(x);
}

std::int32_t Low32(std::int64_t value) {
  // Wraps modulo 2^32, so 2^32 + 5 gives 5.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

double Sin(double x) {
  return Checked(std::sin(Extended{x}), x);
}
double Cos(double x) {
  return Checked(std::cos(Extended{x}), x);
}
double Tan(double x) {
  return Checked(std::tan(Extended{x}), x);
}
double Cotan(double x) {
  return Checked(1 / NonZero(std::tan(Extended{x})), x);
}

double ArcSin(double x) {
  const Extended e = x;
  // Going through atan2 means x = 1 gives pi/2 without dividing by zero; beyond ±1 the root is NaN
  // and Checked throws.
  return Checked(std::atan2(e, std::sqrt(1 - e * e)), x);
}

double ArcCos(double x) {
  const Extended e = x;
  return Checked(std::atan2(std::sqrt(1 - e * e), e), x);
}

double ArcTan(double x) {
  return Checked(std::atan(Extended{x}), x);
}

double ArcCotan(double x) {
  if (IsZero(x)) return std::numbers::pi / 2;
  return Checked(std::atan(1 / Extended{x}), x);
}

double Sinh(double x) {
  if (IsZero(x)) return 0;
  const Extended e = x;
  return Checked((std::exp(e) - std::exp(-e)) / 2, x);
}

double Cosh(double x) {
  if (IsZero(x)) return 1;
  const Extended e = x;
  return Checked((std::exp(e) + std::exp(-e)) / 2, x);
}

double Tanh(double x) {
  if (IsZero(x)) return 0;
  return Checked(std::tanh(Extended{x}), x);
}

double Cotanh(double x) {
  if (IsZero(x)) throw common::Failure("Division by zero");
  return Checked(1 / NonZero(std::tanh(Extended{x})), x);
}

double ArcSinh(double x) {
  const Extended e = x;
  return Checked(std::log(NonZero(e + std::sqrt(e * e + 1))), x);
}

double ArcCosh(double x) {
  const Extended e = x;
  // Between -1 and 1 the root is NaN and the call fails; at -1, NonZero throws Division by zero.
  return Checked(std::log(NonZero(e + (e + 1) * std::sqrt((e - 1) / NonZero(e + 1)))), x);
}

double ArcTanh(double x) {
  return HalfLogRatio(1 + Extended{x}, 1 - Extended{x}, x);
}
double ArcCotanh(double x) {
  return HalfLogRatio(Extended{x} + 1, Extended{x} - 1, x);
}

double Ln(double x) {
  return Checked(std::log(NonZero(x)), x);
}
double Log2(double x) {
  return Checked(std::log2(NonZero(x)), x);
}
double Log10(double x) {
  // For log10 of 100, log2 gives about 6.644, and multiplying by log10 of 2 (about 0.30103) gives
  // 2.
  return Checked(std::log2(NonZero(x)) * std::log10(Extended{2}), x);
}

double Exp(double x) {
  return Checked(std::exp2(Extended{x} * std::numbers::log2e_v<Extended>), x);
}

double Abs(double x) {
  return std::fabs(x);
}

double Sqrt(double x) {
  return Checked(std::sqrt(Extended{x}), x);
}

double LogN(double base, double x) {
  // Base 1 has a log2 of 0, so NonZero throws Division by zero.
  return Checked(std::log2(NonZero(x)) / NonZero(std::log2(NonZero(base))), base, x);
}

std::int32_t Floor(double x) {
  const std::int64_t whole = WholePart(x);
  // WholePart truncates toward zero, so negatives step down: -2.5 gives -2, which is above x, so
  // the result is -3.
  return Low32(x < static_cast<double>(whole) ? whole - 1 : whole);
}

std::int32_t Ceil(double x) {
  const std::int64_t whole = WholePart(x);
  return Low32(x > static_cast<double>(whole) ? whole + 1 : whole);
}

std::int32_t Not(double x) {
  // Only exactly 1 gives 0; values such as 0, 2 and 0.5 all give 1.
  return x == 1 ? 0 : 1;
}

}  // namespace libs
