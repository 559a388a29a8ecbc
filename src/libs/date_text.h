#pragma once

#include <string>
#include <string_view>

#include "common/date_time.h"

// Date-time values as text in the user's regional formats.
namespace libs {

// Formats in the C library's notation: the date with %d %e %m %Y %y, the time with %H %k %I %l %M
// %S %p (composites such as %D, %F, %T and %R are understood), anything else literal.
struct DateTextFormat {
  std::string date = "%Y-%m-%d";
  std::string time = "%H:%M:%S";
  std::string am = "AM";
  std::string pm = "PM";
};

// The formats of the user's LC_TIME locale, read once. ISO 8601 when the user set none (the C
// and POSIX locales) or the locale's format uses something other than numbers.
const DateTextFormat& UserDateTextFormat();

// The date, then a blank and the time unless hour, minute and second are all 0.
std::string DateTimeToText(common::DateTime value, const DateTextFormat& format);

// The reverse of DateTimeToText, also without seconds and with or without a morning or afternoon
// marker. Throws common::Failure for text that does not parse or an impossible date or time.
common::DateTime TextToDateTime(std::string_view text, const DateTextFormat& format);

}  // namespace libs
