#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// Conversions between texts and numbers as scripts see them. Numbers use '.' whatever the locale.
namespace engine {

// Digits and blanks after one optional '-': the standard decimal conversion, else 0.
// Throws common::Failure when the standard conversion rejects the text ("1 2", out of range).
std::int32_t TextToInt(std::string_view text);
// Digits, blanks, '+', '-', 'E', 'e' and '.': the standard conversion, else 0.
// Throws common::Failure on a malformed number ("1-2").
long double TextToFloat(std::string_view text);
// "true" in any case or "1".
bool TextToBool(std::string_view text);
// Shortest general form with at most 15 significant digits.
std::string FloatToText(long double value);
std::string BoolToText(bool value);
// True exactly when |value| == 1.
inline bool IsTrue(long double value) {
  return std::fabs(value) == 1;
}

// RoundToInt64 for every value, in the extended type.
std::int64_t RoundToInt64Exactly(long double value);

// Rounds half to even; throws common::Failure beyond the signed 64-bit range or for NaN.
inline std::int64_t RoundToInt64(long double value) {
  // Most values are exact doubles of modest size, integers above all. Rounded in double arithmetic
  // they give the same result without the extended type's rounding instruction and the two
  // control-word switches its conversion to an integer takes: below 2^51 in size, adding and taking
  // away 1.5 * 2^52 leaves the value rounded to an integer in the current mode.
  const double near = static_cast<double>(value);
  if (static_cast<long double>(near) == value && std::fabs(near) < 0x1p51) {
    constexpr double kShift = 0x1.8p52;
    return static_cast<std::int64_t>((near + kShift) - kShift);
  }
  return RoundToInt64Exactly(value);
}

// RoundToInt64, keeping the low 32 bits.
inline std::int32_t RoundToInt32(long double value) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(RoundToInt64(value))));
}

// Digits with at most one '.' (the empty text included): how a number is written in scripts.
bool IsNumberText(std::string_view text);

// Strict standard conversions used by the above and by libraries ("standard" = blanks before,
// optional sign, no trailing garbage). Throw common::Failure.
std::int32_t StrToInt(std::string_view text);
long double StrToFloat(std::string_view text);

}  // namespace engine
