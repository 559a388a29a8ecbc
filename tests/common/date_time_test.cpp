/*
 * Checks the calendar code's day-number scale, where 0 is 1899-12-30 and the fraction is the time
 * of day. It covers encoding, ISO week dates, decoding round trips, negative values and rounding,
 * and the values that cannot be decoded.
 */
#include "common/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/failure.h"

namespace common {
namespace {

// An invalid date records a test failure and returns -1.
DateTime Date(int y, int m, int d) {
  DateTime out = -1;
  EXPECT_TRUE(TryEncodeDate(y, m, d, out)) << y << "-" << m << "-" << d;
  return out;
}

TEST(DateTimeTest, EncodesDayNumbers) {
  EXPECT_EQ(Date(1899, 12, 30), 0);
  EXPECT_EQ(Date(1900, 1, 1), 2);
  EXPECT_EQ(Date(2000, 1, 1), 36526);
  EXPECT_EQ(Date(2024, 2, 29) - Date(2024, 2, 28), 1);
  EXPECT_EQ(Date(1, 1, 1), -693593);
  DateTime out = 0;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, out));
  EXPECT_FALSE(TryEncodeDate(2000, 13, 1, out));
  // Years outside 1 to 9999 are refused.
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, out));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, out));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, out));
  ASSERT_TRUE(TryEncodeTime(12, 0, 0, 0, out));
  EXPECT_EQ(out, 0.5);
}

TEST(DateTimeTest, EncodesIsoWeekDates) {
  struct Case {
    int year, week, day;
    int expectYear, expectMonth, expectDay;
  };
  // Week 1 may begin in the year before, as for 2009, and week 53 may end in the year after.
  for (const Case& c :
       {Case{2024, 1, 1, 2024, 1, 1}, Case{2021, 1, 1, 2021, 1, 4}, Case{2020, 53, 7, 2021, 1, 3},
        Case{2015, 53, 5, 2016, 1, 1}, Case{2009, 1, 1, 2008, 12, 29}}) {
    DateTime out = -1;
    ASSERT_TRUE(TryEncodeDateWeek(c.year, c.week, c.day, out)) << c.year << "-W" << c.week << "-" << c.day;
    EXPECT_EQ(out, Date(c.expectYear, c.expectMonth, c.expectDay))
        << c.year << "-W" << c.week << "-" << c.day;
  }
  DateTime out = 0;
  // 2021 has no week 53, and weeks below 1 or days outside 1 to 7 fail.
  EXPECT_FALSE(TryEncodeDateWeek(2021, 53, 1, out));
  EXPECT_FALSE(TryEncodeDateWeek(2024, 0, 1, out));
  EXPECT_FALSE(TryEncodeDateWeek(2024, 1, 8, out));
  EXPECT_FALSE(TryEncodeDateWeek(0, 1, 1, out));
}

TEST(DateTimeTest, DecodesAcrossTheCalendar) {
  for (DateTime day : {-693593.0, -1.0, 0.0, 2.0, 36526.0, 45351.0, 2958465.0}) {
    const CalendarDate date = DecodeDate(day);
    EXPECT_EQ(Date(date.year, date.month, date.day), day);
  }
  // The day before 0001-01-01 decodes to all-zero fields rather than throwing.
  const CalendarDate before = DecodeDate(-693594);
  EXPECT_EQ(before.year, 0);
  EXPECT_EQ(before.month, 0);
  EXPECT_EQ(before.day, 0);
}

// The fraction counts forward from midnight by its size alone: -1.25 is 29 December, the date of
// day -1, at 06:00, not day -2 at 18:00.
TEST(DateTimeTest, NegativeValuesKeepAbsoluteTimeOfDay) {
  EXPECT_EQ(DecodeDate(-1.25).day, 29);
  EXPECT_EQ(DecodeTime(-1.25).hour, 6);
}

TEST(DateTimeTest, RoundsUpToNextMidnight) {
  // A value this close to the next whole day decodes as that day's midnight.
  const DateTime value = 36526.9999999999;
  EXPECT_EQ(DecodeDate(value).year, 2000);
  EXPECT_EQ(DecodeDate(value).day, 2);
  EXPECT_EQ(DecodeTime(value).hour, 0);
}

TEST(DateTimeTest, UndecodableValuesFail) {
  for (DateTime value : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_THROW(DecodeDate(value), Failure) << value;
    EXPECT_THROW(DecodeTime(value), Failure) << value;
  }
}

TEST(DateTimeTest, IsoDayOfWeek) {
  // ISO numbering runs from Monday 1 to Sunday 7, so day 0 is a Saturday.
  EXPECT_EQ(IsoDayOfWeek(0), 6);
  EXPECT_EQ(IsoDayOfWeek(2), 1);
  EXPECT_EQ(IsoDayOfWeek(-1), 5);
  EXPECT_EQ(IsoDayOfWeek(Date(2024, 1, 1)), 1);
}

TEST(DateTimeTest, CombinesWholeDaysWithTimeOfDay) {
  EXPECT_EQ(CombineDateTime(36526.75, 0.25), 36526.25);
  EXPECT_EQ(CombineDateTime(40000.1, 36526.75), 40000.75);
  // The time part follows the sign of the date: day -3 with 0.25 gives -3.25.
  EXPECT_EQ(CombineDateTime(-3.5, 0.25), -3.25);
}

}  // namespace
}  // namespace common
