#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text functions of std_string and std_standard that are more than one call into common.
// Positions count from 1; a failure throws common::Failure.
namespace libs {

// `length` characters from `index`: a start before 1 becomes 1 without shortening the count, a
// start past the end or a negative count gives the empty text.
std::string Copy(std::string_view value, std::int32_t index, std::int32_t length);
std::string StrLeft(std::string_view value, std::int32_t length);
// The last `length` characters, the whole text when it is shorter.
std::string StrRight(std::string_view value, std::int32_t length);

// Fail for a position outside the text, and StrSetC for an empty replacement too.
std::string StrGetC(std::string_view value, std::int32_t index);
std::string StrSetC(std::string_view value, std::int32_t index, std::string_view replacement);

std::string Chr(std::int32_t value);
// Fails on the empty text.
std::int32_t Ord(std::string_view value);
// The first character of `what`; fails on the empty text.
char FirstChar(std::string_view what);

// The engine's strict decimal conversion, extended by up to eight hexadecimal digits after "$",
// "x" or "0x" (after the blanks and sign) taken as a 32-bit pattern. Anything else fails.
std::int32_t StrToInt(std::string_view text);
std::string IntToStr(std::int32_t value);

}  // namespace libs
