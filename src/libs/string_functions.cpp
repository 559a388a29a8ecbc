/*
 * Text helpers with 1-based positions. Bad positions, empty text and unreadable numbers are
 * reported by throwing common::Failure through Fail. StrToInt accepts hexadecimal forms and
 * otherwise falls back to engine::StrToInt.
 */
#include "libs/string_functions.h"

#include "common/failure.h"
#include "engine/conversions.h"

namespace libs {
namespace {

void Fail(std::string_view what) {
  throw common::Failure(std::string(what));
}

void CheckPosition(std::string_view value, std::int32_t index) {
  // Accepts 1 through value.size(), so every index fails on the empty text.
  if (index < 1 || static_cast<std::size_t>(index) > value.size()) Fail("Character index out of range");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sets `digits` to the length of the prefix to skip: "$1F" and "x1F" give 1, "0x1F" gives 2. A
// lone "0" is not a prefix, because the second character is required.
bool HasHexPrefix(std::string_view text, std::size_t& digits) {
  if (text.empty()) return false;
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
    digits = 1;
    return true;
  }
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    digits = 2;
    return true;
  }
  return false;
}

// At most eight digits, so the value fits in 32 bits without wrapping: "FFFFFFFF" gives
// 4294967295. An empty run or any non-hex character fails.
std::uint32_t HexValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) Fail("Invalid integer text");
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) Fail("Invalid integer text");
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string Copy(std::string_view value, std::int32_t index, std::int32_t length) {
  // A start below 1 becomes 1 and the count is kept: Copy("abcdef", -3, 2) gives "ab". substr
  // clamps a count that runs past the end, so Copy("abc", 2, 10) gives "bc".
  const std::int64_t start = index < 1 ? 1 : index;
  if (start > static_cast<std::int64_t>(value.size()) || length < 0) return {};
  return std::string(value.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

std::string StrLeft(std::string_view value, std::int32_t length) {
  return Copy(value, 1, length);
}

std::string StrRight(std::string_view value, std::int32_t length) {
  if (length <= 0) return {};
  if (static_cast<std::size_t>(length) >= value.size()) return std::string(value);
  return std::string(value.substr(value.size() - static_cast<std::size_t>(length)));
}

std::string StrGetC(std::string_view value, std::int32_t index) {
  CheckPosition(value, index);
  return std::string(1, value[static_cast<std::size_t>(index - 1)]);
}

std::string StrSetC(std::string_view value, std::int32_t index, std::string_view replacement) {
  // The replacement is checked before the position, so when both are bad the empty-text failure is
  // the one raised.
  const char c = FirstChar(replacement);
  CheckPosition(value, index);
  std::string out(value);
  out[static_cast<std::size_t>(index - 1)] = c;
  return out;
}

std::string Chr(std::int32_t value) {
  // Only the low eight bits count, so Chr(321) equals Chr(65).
  return std::string(1, static_cast<char>(value & 255));
}

std::int32_t Ord(std::string_view value) {
  // Going through unsigned char keeps bytes above 127 in 128..255 instead of making them negative.
  return static_cast<unsigned char>(FirstChar(value));
}

char FirstChar(std::string_view what) {
  if (what.empty()) Fail("Empty text has no first character");
  return what[0];
}

std::int32_t StrToInt(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  std::string_view rest = start == std::string_view::npos ? std::string_view() : text.substr(start);
  const bool negative = !rest.empty() && rest[0] == '-';
  // The sign is dropped before the prefix test, so "-$10" reaches the hex path. Forms without a
  // prefix go to the engine with the untouched text, blanks and sign included.
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  std::size_t prefix = 0;
  if (!HasHexPrefix(rest, prefix)) return engine::StrToInt(text);
  const std::uint32_t pattern = HexValue(rest.substr(prefix));
  // Negation wraps in unsigned arithmetic before the cast: "-$10" gives 0u - 16, read back as -16,
  // and "$FFFFFFFF" gives -1.
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::string IntToStr(std::int32_t value) {
  return std::to_string(value);
}

}  // namespace libs
