#include "engine/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/failure.h"
#include "common/text_ops.h"

namespace engine {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void NotANumber(std::string_view text, const char* what) {
  throw common::Failure("'" + std::string(text) + "' is not a valid " + what + " value");
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// Moves `i` past a run of digits and returns how many there were.
size_t SkipDigits(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

// Digits with at most one point, at least one digit, then an optional exponent with its own digits.
bool IsDecimalNumber(std::string_view number) {
  size_t i = 0;
  size_t digits = SkipDigits(number, i);
  if (i < number.size() && number[i] == '.') digits += SkipDigits(number, ++i);
  if (digits == 0) return false;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    if (SkipDigits(number, i) == 0) return false;
  }
  return i == number.size();
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::string_view rest = SkipBlanks(text);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) NotANumber(text, "integer");
  std::int64_t value = 0;
  for (char c : rest) {
    if (!IsDigit(c)) NotANumber(text, "integer");
    value = value * 10 + (c - '0');
    if (value > std::int64_t{1} << 31) NotANumber(text, "integer");
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) NotANumber(text, "integer");
  return static_cast<std::int32_t>(value);
}

long double StrToFloat(std::string_view text) {
  std::string_view body = SkipBlanks(text);
  while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
  std::string_view number = body;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  // from_chars would also take "inf", "nan" and hexadecimal forms: allow only the decimal grammar.
  if (!IsDecimalNumber(number)) NotANumber(text, "floating point");
  std::string plain(number);
  if (number.front() == '.') plain.insert(plain.begin(), '0');
  long double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Out of range of the extended type: the standard conversion rejects it as well.
  if (error != std::errc() || end != plain.data() + plain.size()) NotANumber(text, "floating point");
  return !body.empty() && body.front() == '-' ? -value : value;
}

bool IsNumberText(std::string_view text) {
  return std::count(text.begin(), text.end(), '.') <= 1 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || IsDigit(c); });
}

std::int32_t TextToInt(std::string_view text) {
  std::string_view unsigned_part = text;
  if (!unsigned_part.empty() && unsigned_part.front() == '-') unsigned_part.remove_prefix(1);
  return common::IsDigitText(unsigned_part) ? StrToInt(text) : 0;
}

long double TextToFloat(std::string_view text) {
  return common::IsFloatText(text) ? StrToFloat(text) : 0;
}

bool TextToBool(std::string_view text) {
  const std::string lower = common::LowerCase(text);
  return lower == "true" || lower == "1";
}

std::string FloatToText(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, error == std::errc() ? end : buffer);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1.5e+20" becomes "1.5E20", "1e-05" becomes "1E-5".
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent = common::TrimCharLeft(exponent.substr(1), '0');
  return text.substr(0, e) + (negative ? "E-" : "E") + exponent;
}

std::string BoolToText(bool value) {
  return value ? "true" : "false";
}

std::int64_t RoundToInt64Exactly(long double value) {
  // Rounds to nearest, ties to even (the mode the engine never changes). rintl, unlike nearbyintl,
  // does not save and restore the floating-point environment, which costs more than the rest of
  // an assignment.
  const long double rounded = std::rintl(value);
  constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
  if (!(rounded >= -kLimit && rounded < kLimit)) {
    throw common::Failure("Invalid floating point operation");
  }
  return static_cast<std::int64_t>(rounded);
}

}  // namespace engine
