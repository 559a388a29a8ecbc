/*
 * Gives scripts the std_datetime functions as one table registered under its library name, each
 * entry holding a name, a parameter list, a doc string of result type and description, and a
 * handler. Date-times are float values whose whole part is the date and whose fraction is the time
 * of day, so dateof, timeof and getcurrenttime split them with std::trunc. Encoders mask each
 * argument through Field and pass the success flag of the common encode routines to ResultDate.
 * Decoders share one template that applies a part extractor to argument 1.
 */
#include <cmath>

#include "common/date_time.h"
#include "common/failure.h"
#include "libs/date_text.h"
#include "libs/library_table.h"
#include "libs/std_parts.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "std_datetime";

// Calendar fields arrive as unsigned 16-bit numbers: only the low 16 bits of each count.
int Field(LibraryCall& c, int position) {
  // For example, -1 arrives as 65535 and 65537 as 1, so out-of-range script values are wrapped
  // before any calendar check sees them.
  return c.Int(position) & 0xFFFF;
}

void ResultDate(LibraryCall& c, bool valid, common::DateTime value) {
  // The throw ends the call before any result is written, so a script never receives a partial
  // date.
  if (!valid) throw common::Failure("Invalid date or time fields");
  ResultFloat(c.result, value);
}

// Binding the extractor as a template argument gives each decode entry its own plain function for
// the constexpr table.
template <int (*Part)(common::DateTime)>
void Decode(LibraryCall& c) {
  ResultInt(c.result, Part(c.Float(1)));
}

int Year(common::DateTime value) {
  return common::DecodeDate(value).year;
}
int Month(common::DateTime value) {
  return common::DecodeDate(value).month;
}
int Day(common::DateTime value) {
  return common::DecodeDate(value).day;
}
int Hour(common::DateTime value) {
  return common::DecodeTime(value).hour;
}
int Minute(common::DateTime value) {
  return common::DecodeTime(value).minute;
}
int Second(common::DateTime value) {
  return common::DecodeTime(value).second;
}
int Millisecond(common::DateTime value) {
  return common::DecodeTime(value).millisecond;
}

constexpr const char* kEncodeDoc = "float;Encodes datetime value from paramters.";
constexpr const char* kDecodeDoc = "float;Decodes desired value from datetime.";

constexpr LibraryFunction kFunctions[] = {
    {"datetimetostr", "float datetime", "string;Converts datetime value to readable string.",
     [](LibraryCall& c) { ResultString(c.result, DateTimeToText(c.Float(1), UserDateTextFormat())); }},
    {"strtodatetime", "string sdt", "float;Converts datetime string value to its native floating point form.",
     [](LibraryCall& c) { ResultFloat(c.result, TextToDateTime(c.String(1), UserDateTextFormat())); }},
    {"encodedatetime", "int year,int month,int day,int hour,int minute,int second,int milisecond", kEncodeDoc,
     [](LibraryCall& c) {
       int fields[7];
       for (int i = 0; i < 7; ++i) fields[i] = Field(c, i + 1);
       common::DateTime date = 0;
       common::DateTime time = 0;
       // The && stops after a failed date and leaves time unencoded; either failure makes valid
       // false, and ResultDate then throws.
       const bool valid = common::TryEncodeDate(fields[0], fields[1], fields[2], date) &&
                          common::TryEncodeTime(fields[3], fields[4], fields[5], fields[6], time);
       ResultDate(c, valid, date + time);
     }},
    {"encodedateweek", "int year,int weekofyear,int dayofweek", kEncodeDoc,
     [](LibraryCall& c) {
       // Reading the earlier fields into named locals fixes the order in which arguments are
       // fetched, since C++ leaves the order of function-argument evaluation unspecified.
       const int year = Field(c, 1);
       const int week = Field(c, 2);
       common::DateTime value = 0;
       const bool valid = common::TryEncodeDateWeek(year, week, Field(c, 3), value);
       ResultDate(c, valid, value);
     }},
    {"encodedate", "int year,int month,int day", kEncodeDoc,
     [](LibraryCall& c) {
       const int year = Field(c, 1);
       const int month = Field(c, 2);
       common::DateTime value = 0;
       const bool valid = common::TryEncodeDate(year, month, Field(c, 3), value);
       ResultDate(c, valid, value);
     }},
    {"encodetime", "int hour,int minute,int second", kEncodeDoc,
     [](LibraryCall& c) {
       const int hour = Field(c, 1);
       const int minute = Field(c, 2);
       common::DateTime value = 0;
       // Milliseconds are fixed at 0, so encodetime yields whole seconds only.
       const bool valid = common::TryEncodeTime(hour, minute, Field(c, 3), 0, value);
       ResultDate(c, valid, value);
     }},
    {"decodemilisecond", "float datetime", kDecodeDoc, Decode<Millisecond>},
    {"decodesecond", "float datetime", kDecodeDoc, Decode<Second>},
    {"decodeminute", "float datetime", kDecodeDoc, Decode<Minute>},
    {"decodehour", "float datetime", kDecodeDoc, Decode<Hour>},
    {"decodeday", "float datetime", kDecodeDoc, Decode<Day>},
    {"decodemonth", "float datetime", kDecodeDoc, Decode<Month>},
    {"decodeyear", "float datetime", kDecodeDoc, Decode<Year>},
    {"dayofweek", "float datetime",
     "float;Is function by ISO 8601. It returns number of day of week in datetime. 1 is Monday and 7 is "
     "Sunday.",
     Decode<common::IsoDayOfWeek>},
    {"dateof", "float datetime", "float;Returns only date part of datetime.",
     [](LibraryCall& c) { ResultFloat(c.result, std::trunc(c.Float(1))); }},
    {"timeof", "float datetime", "float;Returns only time part of datetime.",
     [](LibraryCall& c) {
       // trunc rounds toward zero, so for -1.25 the time part is -1.25 - (-1) = -0.25, a negative
       // value rather than a positive fraction.
       const double value = c.Float(1);
       ResultFloat(c.result, value - std::trunc(value));
     }},
    {"replacedate", "float datetime,float date",
     "float;Replaces date in datetime with date and returns result.",
     [](LibraryCall& c) {
       const double datetime = c.Float(1);
       // The new date is passed first and the original datetime second; replacetime swaps the two,
       // so the first argument of CombineDateTime supplies the date and the second supplies the
       // time.
       ResultFloat(c.result, common::CombineDateTime(c.Float(2), datetime));
     }},
    {"replacetime", "float datetime,float time",
     "float;Replaces time in datetime with time and returns result.",
     [](LibraryCall& c) {
       const double datetime = c.Float(1);
       ResultFloat(c.result, common::CombineDateTime(datetime, c.Float(2)));
     }},
    {"getcurrentdate", "", "float;Returns current date.",
     [](LibraryCall& c) { ResultFloat(c.result, common::Today()); }},
    {"getcurrenttime", "", "float;Returns current time.",
     [](LibraryCall& c) {
       // Taking one Now reading and subtracting its truncation gives the time of day of a single
       // instant.
       const double now = common::Now();
       ResultFloat(c.result, now - std::trunc(now));
     }},
    {"getcurrentdatetime", "", "float;Returns current date with time.",
     [](LibraryCall& c) { ResultFloat(c.result, common::Now()); }},
};

}  // namespace

void RegisterStdDateTime(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
