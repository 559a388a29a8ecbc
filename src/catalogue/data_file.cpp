/*
 * Writes and reads the catalogue's data text, a run of fields each ended by byte 0. The fields are
 * the version, the record count, the updater count, the updaters and the two scripts. Then come
 * each record's name, comment, type, link and date, the date written as year, month and day, each
 * ended by byte 1. Saving builds the whole text first, then replaces the file, packed with the LZH
 * codec or not, and reports failures through the catalogue's messages. Loading reads the file,
 * unpacks it within a limit and gives the text to TDataTextReader. The reader fills the catalogue
 * field by field, hands scripts, updater entry and date criterion to LoadEffects, and finally runs
 * the start script.
 */
#include "catalogue/data_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "catalogue/lzh/codec.h"
#include "common/failure.h"
#include "common/text_file.h"

namespace catalogue {
namespace {

// A value holding this byte cannot be written, so AppendField refuses it.
constexpr char kFieldEnd = '\0';
// Ends each of year, month and day inside a date field; the whole field still ends with kFieldEnd.
constexpr char kDatePartEnd = '\x01';

// Day numbers of 1 January 0001 and 31 December 9999, the years a date field can carry.
constexpr std::int64_t kFirstWritableDay = -693593;
constexpr std::int64_t kLastWritableDay = 2958465;

// Names a field in failure reasons: "version", "updater 2", "record 3, link".
struct Field {
  const char* name;
  int number = 0;  // of the record or updater; 0 for the header fields
  const char* part = nullptr;
};

// A number of 0 or less leaves the number out, and a null part leaves out the part.
std::string Describe(const Field& field) {
  std::string text = field.name;
  if (field.number > 0) text.append(" ").append(std::to_string(field.number));
  if (field.part) text.append(", ").append(field.part);
  return text;
}

void AppendField(std::string& text, std::string_view value, const Field& field) {
  if (value.find(kFieldEnd) != std::string_view::npos)
    throw common::Failure(Describe(field) + " holds the byte 0, which ends a field");
  text.append(value);
  text.push_back(kFieldEnd);
}

void AppendDate(std::string& text, common::DateTime date, const Field& field) {
  // The day as decoding sees it, after rounding to the millisecond; NaN and huge values throw here.
  const std::int64_t dayNumber = common::SplitMilliseconds(date).day;
  if (dayNumber < kFirstWritableDay || dayNumber > kLastWritableDay)
    throw common::Failure(Describe(field) + " lies outside the years 1 to 9999");
  const common::CalendarDate day = common::DecodeDate(date);
  // Each part is written in decimal without leading zeros, so month 3 is written "3".
  for (int part : {day.year, day.month, day.day}) {
    text.append(std::to_string(part));
    text.push_back(kDatePartEnd);
  }
  text.push_back(kFieldEnd);
}

// What caused a failure, for the reason that goes with its message.
std::string ReasonOf(const std::exception& failure) {
  // File errors carry their own description; any other exception gives its what() text.
  if (const auto* file = dynamic_cast<const common::FileError*>(&failure)) return file->Describe();
  return failure.what();
}

bool SaveText(const TDBClass& db, const std::string& path, const TScripts& scripts, bool packed,
              common::LockRetry lock) {
  try {
    // The whole text is built before ReplaceFile is called, so a field that cannot be written
    // stops the save before the file is touched.
    const std::string text = BuildDataText(db, scripts);
    common::ReplaceFile(packed ? CompressString(text) : text, path, lock);
    return true;
  } catch (const std::exception& failure) {
    db.Messages().ShowFailure(kSaveFailedMessage, ReasonOf(failure));
    return false;
  }
}

}  // namespace

std::string BuildDataText(const TDBClass& db, const TScripts& scripts) {
  std::string text;
  AppendField(text, db.Version(), {"version"});
  // Counts are written as decimal text, the form TakeNumber reads back.
  AppendField(text, std::to_string(db.Count()), {"record count"});
  const TUpdaters& updaters = db.Updaters();
  AppendField(text, std::to_string(updaters.Count()), {"updater count"});
  for (int k = 1; k <= updaters.Count(); ++k) AppendField(text, updaters.Item(k), {"updater", k});
  AppendField(text, scripts.start, {"start script"});
  AppendField(text, scripts.finish, {"finish script"});
  // Records are numbered 1 to Count().
  for (int n = 1; n <= db.Count(); ++n) {
    const TDBItem& item = db.Item(n);
    AppendField(text, item.Name, {"record", n, "name"});
    AppendField(text, item.Comment, {"record", n, "comment"});
    AppendField(text, item.Typ, {"record", n, "type"});
    AppendField(text, item.Link, {"record", n, "link"});
    AppendDate(text, item.Date, {"record", n, "date"});
  }
  return text;
}

// How reading a data text ended, and why when it failed.
struct ReadResult {
  // A default value means "loaded" with no reason, which is what Read returns on success.
  LoadOutcome outcome = LoadOutcome::kLoaded;
  std::string reason;
};

// Takes the fields of a data text from the front, filling the catalogue as it goes so that a failure
// keeps everything read before it.
class TDataTextReader {
 public:
  TDataTextReader(std::string_view text, TDBClass& db, LoadEffects& effects)
      : rest_(text), db_(db), effects_(effects) {}

  ReadResult Read(DataLayout layout) {
    try {
      // The version is stored as read; it may hold any bytes except 0.
      db_.version_.assign(TakeField({"version"}));
      // A count above kCapacity ends the load, after the version has already been stored.
      const int count = TakeNumber(TakeField({"record count"}), TDBClass::kCapacity, {"record count"});
      ReadUpdaters();
      effects_.SetStartScript(std::string(TakeField({"start script"})));
      // The old layout has two more fields between the start and the finish script, taken and
      // thrown away.
      if (layout == DataLayout::kOld) {
        TakeField({"old start script field"});
        TakeField({"old start script field"});
      }
      effects_.SetFinishScript(std::string(TakeField({"finish script"})));
      ReadRecords(count);
      if (db_.count_ > 0) effects_.SetDateCriterion(LatestRecordDate());
    } catch (const std::exception& failure) {
      // A failure while reading ends the load, with the exception's text as the reason.
      return {LoadOutcome::kFailed, failure.what()};
    }
    try {
      // Runs only after the whole text has been read; its failure gets a reason of its own.
      effects_.RunStartScript();
    } catch (const std::exception& failure) {
      return {LoadOutcome::kFailed, std::string("the start script failed: ") + failure.what()};
    }
    return {};
  }

 private:
  // A field that breaks the layout; the updater block reports it and reading goes on.
  class MalformedField : public common::Failure {
   public:
    MalformedField(const Field& field, const std::string& problem)
        : common::Failure(Describe(field) + ": " + problem) {}
  };

  std::string_view TakeField(const Field& field) { return TakeUntil(rest_, kFieldEnd, field); }

  // Takes the text up to the first `end` byte and moves `text` past that byte. The value is a view
  // into the caller's text and is valid only while that text lives.
  static std::string_view TakeUntil(std::string_view& text, char end, const Field& field) {
    const size_t at = text.find(end);
    if (at == std::string_view::npos) throw MalformedField(field, "the text ends before the field does");
    const std::string_view value = text.substr(0, at);
    text.remove_prefix(at + 1);
    return value;
  }

  // Decimal digits only. A number above `limit` is more than the catalogue can hold, which ends the
  // load even inside the updater block.
  static int TakeNumber(std::string_view digits, int limit, const Field& field) {
    // Signs, spaces and empty fields count as malformed; only runs of digits reach from_chars.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      throw MalformedField(field, "not a decimal number");
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits too many for long long give an overflow error, reported like a value above the limit,
    // such as "13" for a month.
    if (error != std::errc() || end != digits.data() + digits.size() || value > limit) {
      throw common::Failure(Describe(field) + ": more than " + std::to_string(limit));
    }
    return static_cast<int>(value);
  }

  void ReadUpdaters() {
    TUpdaters& updaters = db_.updaters_;
    // Cleared first, so a malformed updater block leaves only the entries taken before it.
    updaters.Clear();
    try {
      const int count = TakeNumber(TakeField({"updater count"}), TUpdaters::kCapacity, {"updater count"});
      for (int k = 1; k <= count; ++k) {
        const std::string_view entry = TakeField({"updater", k});
        updaters.SetItem(updaters.Add(), std::string(entry));
      }
    } catch (const MalformedField& failure) {
      db_.messages_.ShowFailure(kUpdatersCorruptedMessage, failure.what());
    }
    // Entry 1 is chosen whenever at least one updater was read.
    if (updaters.Count() > 0) effects_.SetUpdaterEntry(1);
  }

  void ReadRecords(int count) {
    db_.count_ = 0;
    for (int n = 1; n <= count; ++n) {
      // Read has already limited count to TDBClass::kCapacity.
      TDBItem& item = db_.records_[static_cast<size_t>(n - 1)];
      item.Name.clear();
      item.Comment.clear();
      item.Typ.clear();
      item.Link.clear();
      item.Date = 0;
      // count_ is raised before the fields are taken, so a record that fails stays counted, with
      // the fields read so far and the rest empty.
      db_.count_ = n;
      item.Name.assign(TakeField({"record", n, "name"}));
      item.Comment.assign(TakeField({"record", n, "comment"}));
      item.Typ.assign(TakeField({"record", n, "type"}));
      item.Link.assign(TakeField({"record", n, "link"}));
      const Field date{"record", n, "date"};
      item.Date = TakeDate(TakeField(date), date);
    }
  }

  static common::DateTime TakeDate(std::string_view value, const Field& field) {
    // Each part has an upper limit; zero passes TakeNumber and is left to TryEncodeDate to refuse.
    const int year = TakeNumber(TakeUntil(value, kDatePartEnd, field), 9999, field);
    const int month = TakeNumber(TakeUntil(value, kDatePartEnd, field), 12, field);
    const int day = TakeNumber(TakeUntil(value, kDatePartEnd, field), 31, field);
    common::DateTime date = 0;
    // Bytes after the day are refused, and so is a day the calendar lacks, such as day 31 of a
    // 30-day month.
    if (!value.empty() || !common::TryEncodeDate(year, month, day, date))
      throw MalformedField(field, "not a calendar day");
    return date;
  }

  common::DateTime LatestRecordDate() const {
    // Needs count_ of at least 1; Read calls this only then.
    common::DateTime latest = db_.records_[0].Date;
    for (int n = 2; n <= db_.count_; ++n)
      latest = std::max(latest, db_.records_[static_cast<size_t>(n - 1)].Date);
    return latest;
  }

  std::string_view rest_;
  TDBClass& db_;
  LoadEffects& effects_;
};

namespace {

// Reads the text and reports a failure with its reason; `damage` says why the text may end early.
LoadOutcome ReadAndReport(std::string_view text, const std::string& damage, DataLayout layout, TDBClass& db,
                          LoadEffects& effects) {
  ReadResult result = TDataTextReader(text, db, effects).Read(layout);
  if (result.outcome == LoadOutcome::kFailed) {
    // The unpacking damage is added after the reason, as in "record 4, name: the text ends before
    // the field does; " followed by the damage.
    if (!damage.empty()) result.reason += "; " + damage;
    db.Messages().ShowFailure(kLoadFailedMessage, result.reason);
  }
  return result.outcome;
}

}  // namespace

LoadOutcome ReadDataText(std::string_view text, DataLayout layout, TDBClass& db, LoadEffects& effects) {
  // A plain text has no unpacking damage to add.
  return ReadAndReport(text, {}, layout, db, effects);
}

bool TDBClass::SaveToFile(const std::string& path, const TScripts& scripts, common::LockRetry lock) const {
  // true makes SaveText pack the text with CompressString before writing.
  return SaveText(*this, path, scripts, true, lock);
}

bool TDBClass::SaveUnpacked(const std::string& path, const TScripts& scripts, common::LockRetry lock) const {
  return SaveText(*this, path, scripts, false, lock);
}

LoadOutcome ReadPackedText(std::string_view packed, DataLayout layout, TDBClass& db, LoadEffects& effects,
                           std::size_t limit) {
  Unpacked unpacked;
  try {
    // limit goes to UnpackString; codec errors are reported here as load failures.
    unpacked = UnpackString(packed, limit);
  } catch (const LzhError& failure) {
    db.Messages().ShowFailure(kLoadFailedMessage, failure.what());
    return LoadOutcome::kFailed;
  }
  return ReadAndReport(unpacked.text, unpacked.damage, layout, db, effects);
}

namespace {

LoadOutcome LoadPacked(const std::string& path, DataLayout layout, TDBClass& db, LoadEffects& effects,
                       const LoadLimits& limits) {
  std::error_code error;
  // A missing file, or one whose existence cannot be checked, returns kNoFile without any message.
  if (!std::filesystem::exists(path, error)) return LoadOutcome::kNoFile;
  std::string packed;
  try {
    // limits.unpacked also bounds how much of the packed file is read.
    packed = common::ReadWholeFile(path, limits.unpacked, limits.lock);
  } catch (const common::FileError& failure) {
    db.Messages().ShowFailure(kLoadFailedMessage, failure.Describe());
    return LoadOutcome::kFailed;
  }
  return ReadPackedText(packed, layout, db, effects, limits.unpacked);
}

}  // namespace

LoadOutcome TDBClass::LoadFromFile(const std::string& path, LoadEffects& effects, const LoadLimits& limits) {
  return LoadPacked(path, DataLayout::kCurrent, *this, effects, limits);
}

// Differs from LoadFromFile only in the layout, which adds the two fields after the start script.
LoadOutcome TDBClass::LoadOldFile(const std::string& path, LoadEffects& effects, const LoadLimits& limits) {
  return LoadPacked(path, DataLayout::kOld, *this, effects, limits);
}

}  // namespace catalogue
