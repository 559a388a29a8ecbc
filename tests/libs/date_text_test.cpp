/*
 * Tests turning day-count values, whose fraction is the time of day, into text and back under
 * various strftime-style formats. The parameterized cases must print exactly and read back to the
 * same double; further tests check looser inputs that are still accepted and inputs that must
 * throw common::Failure.
 */
#include "libs/date_text.h"

#include <gtest/gtest.h>

#include "common/failure.h"

namespace libs {
namespace {

// The AM and PM designators default to "AM" and "PM" unless a case passes its own.
DateTextFormat Format(const char* date, const char* time, const char* am = "AM", const char* pm = "PM") {
  return DateTextFormat{date, time, am, pm};
}

struct TextCase {
  DateTextFormat format;
  double value;
  const char* text;
};

// Lets gtest name a failing case by its format and text, not by raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.format.date << " " << c.format.time << " " << c.text;
}

class DateTextRoundTrip : public testing::TestWithParam<TextCase> {};

TEST_P(DateTextRoundTrip, PrintsAndReadsBack) {
  const TextCase& c = GetParam();
  EXPECT_EQ(DateTimeToText(c.value, c.format), c.text);
  // The comparison is exact, so the parser must produce the same double as the arithmetic in the
  // case, such as 36526.0 + 13.0 / 24.
  EXPECT_EQ(TextToDateTime(c.text, c.format), c.value);
}

// 36526 is 1 January 2000; 0.5 is noon.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateTextRoundTrip,
    testing::Values(TextCase{DateTextFormat{}, 36526, "2000-01-01"},
                    TextCase{DateTextFormat{}, 36526.5, "2000-01-01 12:00:00"},
                    TextCase{DateTextFormat{}, -1.25, "1899-12-29 06:00:00"},
                    TextCase{DateTextFormat{}, -693593, "0001-01-01"},
                    TextCase{Format("%d.%m.%Y", "%T"), 36541.75, "16.01.2000 18:00:00"},
                    TextCase{Format("%m/%d/%Y", "%r"), 36526.0 + 13.0 / 24, "01/01/2000 01:00:00 PM"},
                    TextCase{Format("%m/%d/%Y", "%r"), 36526.0 + 0.5 / 24, "01/01/2000 12:30:00 AM"},
                    TextCase{Format("%D", "%l:%M:%S %p", "vorm.", "nachm."), 36526.0 + 19.0 / 24,
                             "01/01/00  7:00:00 nachm."},
                    TextCase{Format("%e/%-m/%y", "%H.%M.%S"), 25569.25, " 1/1/70 06.00.00"}));

TEST(DateTextTest, ReadsLooserForms) {
  const DateTextFormat us = Format("%m/%d/%Y", "%I:%M:%S %p");
  // Minutes without seconds and a lower-case "pm" are accepted: 13.5 / 24 is 13:30.
  EXPECT_EQ(TextToDateTime("01/01/2000 1:30 pm", us), 36526.0 + 13.5 / 24);
  EXPECT_EQ(TextToDateTime("  1/1/2000  ", us), 36526.0);
  EXPECT_EQ(TextToDateTime("2000-01-01 06:00", DateTextFormat{}), 36526.25);
  EXPECT_EQ(TextToDateTime("2000-01-01 6:00:00 PM", DateTextFormat{}), 36526.75);
  // A four-digit year is read even though the format says %y; 36161 is 36526 - 365.
  EXPECT_EQ(TextToDateTime("01/01/1999", Format("%d/%m/%y", "%T")), 36161.0);
}

TEST(DateTextTest, RefusesWhatDoesNotParse) {
  for (const char* text :
       {"", "2000", "2000-01", "2000-02-30", "2000-01-01 25:00", "2000-01-01 12", "2000-01-01x",
        "2000-01-01 12:00:00 xx", "2000-01-01 13:00 PM", "10000-01-01", "abc"}) {
    EXPECT_THROW(TextToDateTime(text, DateTextFormat{}), common::Failure) << text;
  }
}

}  // namespace
}  // namespace libs
