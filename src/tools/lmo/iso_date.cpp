/*
 * Writes and reads calendar days as YYYY-MM-DD. The digits are checked here, and the check that
 * the day exists is left to the calendar.
 */
#include "tools/lmo/iso_date.h"

#include <cstdio>

namespace lmo {

std::string FormatIsoDate(common::DateTime date) {
  const common::CalendarDate day = common::DecodeDate(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

std::optional<common::DateTime> ParseIsoDate(std::string_view text) {
  // Only the exact ten-character form is taken: "2004-3-5" and "2004-03-05T00" both fail.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  }
  common::DateTime date = 0;
  // TryEncodeDate rejects impossible days such as 2023-02-30.
  if (!common::TryEncodeDate(parts[0], parts[1], parts[2], date)) return std::nullopt;
  return date;
}

}  // namespace lmo
