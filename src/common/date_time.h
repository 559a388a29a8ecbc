#pragma once

#include <cstdint>

// Date-times are day numbers counted from 30 December 1899 (day 0); the fraction is the time of
// day, taken as an absolute value for negative numbers (-1.25 is 29 December 1899, 06:00).
namespace common {

using DateTime = double;

constexpr std::int64_t kMsPerDay = 86400000;

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// False for fields outside 1..9999, 1..12 and the month's days.
bool TryEncodeDate(int year, int month, int day, DateTime& out);
// An ISO 8601 week date (week 1 holds the year's first Thursday; 1 is Monday). False for fields
// outside 1..9999, the year's 52 or 53 weeks and 1..7.
bool TryEncodeDateWeek(int year, int week, int dayOfWeek, DateTime& out);
// False unless hour < 24, minute < 60, second < 60 and millisecond < 1000.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& out);

// A value split at its whole millisecond (rounded half to even); a value that rounds up to
// midnight belongs to the next day. Values too large for whole milliseconds (or not numbers)
// throw Failure, and so do the decoders built on this.
struct SplitDateTime {
  std::int64_t day = 0;
  std::int64_t msOfDay = 0;
};
SplitDateTime SplitMilliseconds(DateTime value);

// All zero for values before 1 January of the year 1.
CalendarDate DecodeDate(DateTime value);
TimeOfDay DecodeTime(DateTime value);
// ISO 8601: 1 is Monday, 7 is Sunday.
int IsoDayOfWeek(DateTime value);

// The whole days of `dayPart` with the absolute time of day of `timePart`.
DateTime CombineDateTime(DateTime dayPart, DateTime timePart);

DateTime Now();
DateTime Today();

}  // namespace common
