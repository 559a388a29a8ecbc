/*
 * Works with DateTime as a count of days since 30 December 1899, with the time of day as the
 * fraction. Encoding counts days from 1 January of year 1 and subtracts kDaysTo1899. Decoding
 * first splits the value into whole days and milliseconds in SplitMilliseconds; DecodeDate then
 * walks 400-, 100-, 4- and 1-year cycles, and DecodeTime divides the milliseconds. Now and Today
 * read the local clock.
 */
#include "common/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "common/failure.h"

namespace common {
namespace {

constexpr std::int64_t kDaysTo1899 = 693594;  // days from 1 January of year 1 to 30 December 1899

// Example: year 2000 gives y 1999, and 365 * 1999 + 499 - 19 + 4 = 730119 days.
std::int64_t DaysBeforeYear(std::int64_t year) {
  const std::int64_t y = year - 1;
  return 365 * y + y / 4 - y / 100 + y / 400;
}

int DaysBeforeMonth(int year, int month) {
  int days = 0;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days;
}

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, DateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  // Example: 1 January 1900 gives 693595 + 0 + 1 - 693594 = 2, two days after the epoch.
  out = static_cast<DateTime>(DaysBeforeYear(year) + DaysBeforeMonth(year, month) + day - kDaysTo1899);
  return true;
}

bool TryEncodeDateWeek(int year, int week, int dayOfWeek, DateTime& out) {
  DateTime january1 = 0;
  if (!TryEncodeDate(year, 1, 1, january1) || dayOfWeek < 1 || dayOfWeek > 7) return false;
  const int weekday = IsoDayOfWeek(january1);
  // A year has 53 ISO weeks when it starts on a Thursday, or on a Wednesday in a leap year.
  const int weeks = weekday == 4 || (weekday == 3 && IsLeapYear(year)) ? 53 : 52;
  if (week < 1 || week > weeks) return false;
  // A 1 January on Friday to Sunday belongs to the previous year's last week.
  out = january1 + 7 * week + dayOfWeek - weekday - 7 + (weekday >= 5 ? 7 : 0);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, DateTime& out) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || millisecond < 0 ||
      millisecond >= 1000) {
    return false;
  }
  out =
      static_cast<DateTime>(hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond) / kMsPerDay;
  return true;
}

SplitDateTime SplitMilliseconds(DateTime value) {
  // Rounding the whole value keeps a time just below midnight from showing as 24:00.
  const double ms = std::nearbyint(static_cast<double>(value) * kMsPerDay);
  // Values whose millisecond count would not fit an int64 throw, and so does NaN, which fails the
  // comparison.
  if (!(std::fabs(ms) < 9.2e18)) throw Failure("Invalid date-time value");
  const auto total = static_cast<std::int64_t>(ms);
  SplitDateTime split;
  split.day = total / kMsPerDay;
  split.msOfDay = total % kMsPerDay;
  // For a negative value the day keeps the truncated quotient and the time of day is made
  // positive: -1.25 gives day -1 and a quarter day.
  if (split.msOfDay < 0) split.msOfDay = -split.msOfDay;
  return split;
}

CalendarDate DecodeDate(DateTime value) {
  std::int64_t days = SplitMilliseconds(value).day + kDaysTo1899 - 1;  // 0 is 1 January of year 1
  // Values before 1 January of year 1 give a default CalendarDate.
  if (days < 0) return {};
  // Civil-from-days on the proleptic Gregorian calendar.
  std::int64_t year = 1 + days / 146097 * 400;
  days %= 146097;
  std::int64_t centuries = days / 36524;
  // The last day of a 400-year cycle, 146096, divides into 4 centuries; capping at 3, as with
  // years below, lets it end as day 365, 31 December of a leap year.
  if (centuries == 4) centuries = 3;
  days -= centuries * 36524;
  year += centuries * 100 + days / 1461 * 4;
  days %= 1461;
  std::int64_t years = days / 365;
  if (years == 4) years = 3;
  days -= years * 365;
  year += years;
  CalendarDate date;
  date.year = static_cast<int>(year);
  date.month = 1;
  while (days >= DaysInMonth(date.year, date.month)) days -= DaysInMonth(date.year, date.month++);
  date.day = static_cast<int>(days) + 1;
  return date;
}

TimeOfDay DecodeTime(DateTime value) {
  std::int64_t ms = SplitMilliseconds(value).msOfDay;
  TimeOfDay time;
  time.hour = static_cast<int>(ms / 3600000);
  ms %= 3600000;
  time.minute = static_cast<int>(ms / 60000);
  ms %= 60000;
  time.second = static_cast<int>(ms / 1000);
  time.millisecond = static_cast<int>(ms % 1000);
  return time;
}

int IsoDayOfWeek(DateTime value) {
  // Day 0 was a Saturday (6).
  const std::int64_t day = SplitMilliseconds(value).day;
  // Day 0 plus 5 gives 5, hence 6 for Saturday; the double modulo keeps negative days within 0 to
  // 6.
  return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

DateTime CombineDateTime(DateTime dayPart, DateTime timePart) {
  const double whole = std::trunc(dayPart);
  // Only the fraction of timePart counts and its sign is dropped; on a negative day it is
  // subtracted, matching how SplitMilliseconds reads negative values.
  const double fraction = std::fabs(timePart - std::trunc(timePart));
  return whole < 0 ? whole - fraction : whole + fraction;
}

DateTime Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime date = 0;
  DateTime time = 0;
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
  // A leap second, tm_sec 60, is clamped to 59 so TryEncodeTime accepts it.
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms),
                time);
  return date + time;
}

DateTime Today() {
  // Truncation drops the time fraction for negative values too, since those hold the time as a
  // subtracted fraction.
  return std::trunc(Now());
}

}  // namespace common
