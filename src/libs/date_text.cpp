/*
 * Converts date-time values to and from text by compiling a strftime-style format into tokens. The
 * tokens are then either rendered from decoded fields or used to read text back into the same
 * fields. Tokenize expands composite conversions and rejects any it cannot read back, and TokensOf
 * falls back to the ISO default whenever a format is empty or rejected. Reader walks the text one
 * position at a time, and ReadTime lets the seconds and the marker be missing. The user's formats
 * come once from the LC_TIME locale and are kept only when they tokenize.
 */
#include "libs/date_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "common/failure.h"
#include "common/text_ops.h"

namespace libs {
namespace {

enum class Field { kLiteral, kDay, kMonth, kYear, kShortYear, kHour, kHour12, kMinute, kSecond, kMarker };

struct Token {
  Field field = Field::kLiteral;
  char pad = '0';  // '0', ' ' or 0 for none
  std::string literal;
};

using Tokens = std::vector<Token>;

// Composites come back as format text and are tokenized recursively, so %D yields month, '/', day,
// '/', short year.
const char* Expansion(char conversion) {
  switch (conversion) {
    case 'D':
      return "%m/%d/%y";
    case 'F':
      return "%Y-%m-%d";
    case 'T':
      return "%H:%M:%S";
    case 'R':
      return "%H:%M";
    case 'r':
      return "%I:%M:%S %p";
    default:
      return nullptr;
  }
}

// The e, k and l forms pad with a blank by default. A '-' flag then drops the padding and '_'
// forces blanks, while any other flag keeps the default.
std::optional<Token> FieldToken(char conversion, char flag) {
  Token token;
  switch (conversion) {
    case 'd':
      token.field = Field::kDay;
      break;
    case 'e':
      token = {Field::kDay, ' ', {}};
      break;
    case 'm':
      token.field = Field::kMonth;
      break;
    case 'Y':
      token.field = Field::kYear;
      break;
    case 'y':
      token.field = Field::kShortYear;
      break;
    case 'H':
      token.field = Field::kHour;
      break;
    case 'k':
      token = {Field::kHour, ' ', {}};
      break;
    case 'I':
      token.field = Field::kHour12;
      break;
    case 'l':
      token = {Field::kHour12, ' ', {}};
      break;
    case 'M':
      token.field = Field::kMinute;
      break;
    case 'S':
      token.field = Field::kSecond;
      break;
    case 'p':
      token.field = Field::kMarker;
      break;
    default:
      return std::nullopt;
  }
  if (flag == '-') token.pad = 0;
  if (flag == '_') token.pad = ' ';
  return token;
}

void AddLiteral(Tokens& tokens, char c) {
  // Adjacent literal characters merge into one token, so ReadLiteral matches them as a run.
  if (tokens.empty() || tokens.back().field != Field::kLiteral) tokens.push_back({});
  tokens.back().literal += c;
}

// False when the format holds a conversion we cannot read back.
bool Tokenize(std::string_view format, Tokens& tokens) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      AddLiteral(tokens, format[i]);
      continue;
    }
    char flag = 0;
    // The flags ^ and # are accepted but have no effect. The E and O modifiers are then skipped,
    // so %Ey reads like %y, and a lone trailing '%' is rejected.
    if (++i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos)
      flag = format[i++];
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    if (i >= format.size()) return false;
    const char conversion = format[i];
    if (conversion == '%' || conversion == 'n' || conversion == 't') {
      // %n and %t become a blank literal, which reading treats as any number of blanks, zero
      // included.
      AddLiteral(tokens, conversion == '%' ? '%' : ' ');
    } else if (const char* expansion = Expansion(conversion)) {
      if (!Tokenize(expansion, tokens)) return false;
    } else if (auto token = FieldToken(conversion, flag)) {
      tokens.push_back(*token);
    } else {
      return false;
    }
  }
  return true;
}

Tokens TokensOf(std::string_view format, std::string_view fallback) {
  Tokens tokens;
  // The list is cleared because a rejected format may already have appended tokens before the
  // conversion that failed.
  if (format.empty() || !Tokenize(format, tokens)) {
    tokens.clear();
    Tokenize(fallback, tokens);
  }
  return tokens;
}

struct Fields {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::optional<bool> afternoon;
  bool minuteRead = false;
};

std::string Number(int value, int width, char pad) {
  std::string digits = std::to_string(value);
  // Width is a minimum, with the pad in front. At width 2, the value 7 gives "07" with '0' and "7"
  // with no pad; 12345 at width 4 stays whole.
  if (pad != 0 && static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), pad);
  return digits;
}

std::string Render(const Tokens& tokens, const Fields& f, const DateTextFormat& format) {
  std::string out;
  for (const Token& t : tokens) {
    switch (t.field) {
      case Field::kLiteral:
        out += t.literal;
        break;
      case Field::kDay:
        out += Number(f.day, 2, t.pad);
        break;
      case Field::kMonth:
        out += Number(f.month, 2, t.pad);
        break;
      case Field::kYear:
        out += Number(f.year, 4, t.pad);
        break;
      case Field::kShortYear:
        out += Number(f.year % 100, 2, t.pad);
        break;
      case Field::kHour:
        out += Number(f.hour, 2, t.pad);
        break;
      case Field::kHour12:
        // Hours 0 and 12 print as 12, and 13 prints as 1.
        out += Number(f.hour % 12 == 0 ? 12 : f.hour % 12, 2, t.pad);
        break;
      case Field::kMinute:
        out += Number(f.minute, 2, t.pad);
        break;
      case Field::kSecond:
        out += Number(f.second, 2, t.pad);
        break;
      case Field::kMarker:
        out += f.hour < 12 ? format.am : format.pm;
        break;
    }
  }
  return out;
}

// Reads text against tokens; every step either consumes input or reports a mismatch.
class Reader {
 public:
  Reader(std::string_view text, const DateTextFormat& format) : text_(text), format_(format) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t position() const { return pos_; }
  void Rewind(std::size_t pos) { pos_ = pos; }

  // Both hour tokens fill the same hour field; the marker, if one is read, is applied later by
  // To24Hour.
  bool Read(const Token& t, Fields& f) {
    switch (t.field) {
      case Field::kLiteral:
        return ReadLiteral(t.literal);
      case Field::kDay:
        return ReadNumber(2, f.day);
      case Field::kMonth:
        return ReadNumber(2, f.month);
      case Field::kYear:
        return ReadNumber(4, f.year);
      case Field::kShortYear:
        return ReadShortYear(f.year);
      case Field::kHour:
      case Field::kHour12:
        return ReadNumber(2, f.hour);
      case Field::kMinute:
        // Records whether the minutes were read, which ReadTime needs before it accepts a
        // shortened time.
        return f.minuteRead = ReadNumber(2, f.minute);
      case Field::kSecond:
        return ReadNumber(2, f.second);
      case Field::kMarker:
        return ReadMarker(f);
    }
    return false;
  }

  bool ReadMarker(Fields& f) {
    // The morning marker is tried first. An empty marker is never matched, so it cannot succeed
    // while consuming nothing.
    for (bool afternoon : {false, true}) {
      const std::string& marker = afternoon ? format_.pm : format_.am;
      if (!marker.empty() && common::SameTextAscii(text_.substr(pos_, marker.size()), marker)) {
        pos_ += marker.size();
        f.afternoon = afternoon;
        return true;
      }
    }
    return false;
  }

 private:
  bool ReadLiteral(std::string_view literal) {
    for (char c : literal) {
      if (c == ' ') {
        SkipBlanks();
      } else if (pos_ < text_.size() && text_[pos_] == c) {
        ++pos_;
      } else {
        return false;
      }
    }
    return true;
  }

  bool ReadNumber(std::size_t maxDigits, int& out) {
    // Leading blanks are skipped so that space-padded fields such as %e read back. Reading zero
    // digits is a failure, though out is still written as 0.
    SkipBlanks();
    std::size_t digits = 0;
    int value = 0;
    while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    out = value;
    return digits > 0;
  }

  // Two digits fall in 1969..2068; three or four are the year itself.
  bool ReadShortYear(int& year) {
    const std::size_t start = pos_;
    if (!ReadNumber(4, year)) return false;
    // Only a read of two digits or fewer is shifted: 42 gives 2042 and 85 gives 1985, while three
    // or four digits keep their value.
    if (pos_ - start <= 2) year += year < 69 ? 2000 : 1900;
    return true;
  }

  std::string_view text_;
  const DateTextFormat& format_;
  std::size_t pos_ = 0;
};

bool IsOptionalTimeTail(Tokens::const_iterator it, Tokens::const_iterator end) {
  for (; it != end; ++it) {
    // Only literals, seconds and the marker may be absent; a missing minute or hour makes the
    // check false.
    if (it->field != Field::kLiteral && it->field != Field::kSecond && it->field != Field::kMarker)
      return false;
  }
  return true;
}

// The time tokens; seconds and the marker may be missing once the minutes are read.
bool ReadTime(Reader& reader, const Tokens& tokens, Fields& f) {
  for (auto it = tokens.begin(); it != tokens.end(); ++it) {
    const std::size_t before = reader.position();
    if (reader.Read(*it, f)) continue;
    // A failed token is rewound so that it consumes nothing before it is skipped.
    reader.Rewind(before);
    if (it->field == Field::kMarker) continue;
    // Example with %H:%M:%S against "14:05": the second ':' finds the end of the text. The minutes
    // are already read and only ':' and the seconds remain, so reading stops with hour 14 and
    // minute 5.
    if (f.minuteRead && IsOptionalTimeTail(it, tokens.end())) break;
    return false;
  }
  reader.SkipBlanks();
  // This also accepts a trailing marker when the format has none, so "2:30 pm" read against %H:%M
  // gives hour 2 with the afternoon set.
  if (!f.afternoon) reader.ReadMarker(f);
  return f.minuteRead;
}

int To24Hour(const Fields& f) {
  if (!f.afternoon) return f.hour;
  if (f.hour > 12) return 24;  // invalid with a marker
  // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15; without a marker, the hour is used as read.
  return f.hour % 12 + (*f.afternoon ? 12 : 0);
}

bool Unset(const char* text) {
  return text == nullptr || *text == 0;
}

std::string LocaleName() {
  // The variables are checked in POSIX precedence and an empty value counts as unset, so the first
  // non-empty one names the locale.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!Unset(value)) return value;
  }
  return "C";
}

DateTextFormat LoadUserFormat() {
  DateTextFormat format;
  const std::string name = LocaleName();
  // The C, POSIX and C.* locales keep the ISO defaults without opening a locale.
  if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return format;
  locale_t locale = ::newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return format;
  Tokens ignored;
  const char* date = ::nl_langinfo_l(D_FMT, locale);
  const char* time = ::nl_langinfo_l(T_FMT, locale);
  // A locale format is kept only when it tokenizes, so text produced with it can be read back;
  // otherwise the default stays.
  if (!Unset(date) && Tokenize(date, ignored)) format.date = date;
  if (!Unset(time) && Tokenize(time, ignored)) format.time = time;
  if (const char* am = ::nl_langinfo_l(AM_STR, locale); !Unset(am)) format.am = am;
  if (const char* pm = ::nl_langinfo_l(PM_STR, locale); !Unset(pm)) format.pm = pm;
  ::freelocale(locale);
  return format;
}

}  // namespace

const DateTextFormat& UserDateTextFormat() {
  // A function-local static, initialized once on the first call, so later changes to the
  // environment are not seen.
  static const DateTextFormat format = LoadUserFormat();
  return format;
}

std::string DateTimeToText(common::DateTime value, const DateTextFormat& format) {
  const common::CalendarDate date = common::DecodeDate(value);
  const common::TimeOfDay time = common::DecodeTime(value);
  // No marker and no minutes read: these two flags matter only when reading.
  Fields f{date.year, date.month, date.day, time.hour, time.minute, time.second, std::nullopt, false};
  std::string text = Render(TokensOf(format.date, DateTextFormat{}.date), f, format);
  // Exactly midnight prints the date alone, which TextToDateTime reads back because the time is
  // then optional.
  if (time.hour != 0 || time.minute != 0 || time.second != 0) {
    text += ' ' + Render(TokensOf(format.time, DateTextFormat{}.time), f, format);
  }
  return text;
}

common::DateTime TextToDateTime(std::string_view text, const DateTextFormat& format) {
  Reader reader(text, format);
  Fields f;
  reader.SkipBlanks();
  // Every date token is required, so a missing part fails the whole text.
  for (const Token& token : TokensOf(format.date, DateTextFormat{}.date)) {
    if (!reader.Read(token, f)) throw common::Failure("Invalid date: " + std::string(text));
  }
  reader.SkipBlanks();
  // The time is read only when text remains after the date.
  if (!reader.AtEnd() && !ReadTime(reader, TokensOf(format.time, DateTextFormat{}.time), f)) {
    throw common::Failure("Invalid time: " + std::string(text));
  }
  reader.SkipBlanks();
  common::DateTime date = 0;
  common::DateTime time = 0;
  // This fails on leftover text after the time, as well as on an impossible date or on the hour of
  // 24 that To24Hour gives for a marked hour above 12.
  if (!reader.AtEnd() || !common::TryEncodeDate(f.year, f.month, f.day, date) ||
      !common::TryEncodeTime(To24Hour(f), f.minute, f.second, 0, time)) {
    throw common::Failure("Invalid date and time: " + std::string(text));
  }
  // For a negative date, the time is subtracted, moving the value further from zero rather than
  // back toward it.
  return date < 0 ? date - time : date + time;
}

}  // namespace libs
