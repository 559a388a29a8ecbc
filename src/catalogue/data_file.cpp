#include "catalogue/data_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>

#include "catalogue/lzh.h"
#include "common/failure.h"
#include "common/text_file.h"

namespace catalogue {
namespace {

constexpr char kFieldEnd = '\0';
constexpr char kDatePartEnd = '\x01';

// Day numbers of 1 January 0001 and 31 December 9999, the years a date field can carry.
constexpr std::int64_t kFirstWritableDay = -693593;
constexpr std::int64_t kLastWritableDay = 2958465;

void AppendField(std::string& text, std::string_view field) {
  if (field.find(kFieldEnd) != std::string_view::npos) throw common::Failure("A field holds the byte 0");
  text.append(field);
  text.push_back(kFieldEnd);
}

void AppendDate(std::string& text, common::DateTime date) {
  // The day as decoding sees it, after rounding to the millisecond; NaN and huge values throw here.
  const std::int64_t dayNumber = common::SplitMilliseconds(date).day;
  if (dayNumber < kFirstWritableDay || dayNumber > kLastWritableDay)
    throw common::Failure("Date out of range");
  const common::CalendarDate day = common::DecodeDate(date);
  for (int part : {day.year, day.month, day.day}) {
    text.append(std::to_string(part));
    text.push_back(kDatePartEnd);
  }
  text.push_back(kFieldEnd);
}

bool SaveText(const TDBClass& db, const std::string& path, const TScripts& scripts, bool packed) {
  try {
    const std::string text = BuildDataText(db, scripts);
    common::ReplaceFile(packed ? CompressString(text) : text, path);
    return true;
  } catch (const std::exception&) {
    db.Messages().ShowMessage(kSaveFailedMessage);
    return false;
  }
}

}  // namespace

std::string BuildDataText(const TDBClass& db, const TScripts& scripts) {
  std::string text;
  AppendField(text, db.Version());
  AppendField(text, std::to_string(db.Count()));
  const TUpdaters& updaters = db.Updaters();
  AppendField(text, std::to_string(updaters.Count()));
  for (int k = 1; k <= updaters.Count(); ++k) AppendField(text, updaters.Item(k));
  AppendField(text, scripts.start);
  AppendField(text, scripts.finish);
  for (int n = 1; n <= db.Count(); ++n) {
    const TDBItem& item = db.Item(n);
    AppendField(text, item.Name);
    AppendField(text, item.Comment);
    AppendField(text, item.Typ);
    AppendField(text, item.Link);
    AppendDate(text, item.Date);
  }
  return text;
}

// Takes the fields of a data text from the front, filling the catalogue as it goes so that a failure
// keeps everything read before it.
class TDataTextReader {
 public:
  TDataTextReader(std::string_view text, TDBClass& db, LoadEffects& effects)
      : rest_(text), db_(db), effects_(effects) {}

  LoadOutcome Read(DataLayout layout) {
    try {
      db_.version_.assign(TakeField());
      const int count = TakeNumber(TakeField(), TDBClass::kCapacity);
      ReadUpdaters();
      effects_.SetStartScript(std::string(TakeField()));
      if (layout == DataLayout::kOld) {
        TakeField();
        TakeField();
      }
      effects_.SetFinishScript(std::string(TakeField()));
      ReadRecords(count);
      if (db_.count_ > 0) effects_.SetDateCriterion(LatestRecordDate());
      effects_.RunStartScript();
      return LoadOutcome::kLoaded;
    } catch (const std::exception&) {
      db_.messages_.ShowMessage(kLoadFailedMessage);
      return LoadOutcome::kFailed;
    }
  }

 private:
  // A field that breaks the layout; the updater block reports it and reading goes on.
  class MalformedField : public common::Failure {
   public:
    MalformedField() : common::Failure("Malformed data file field") {}
  };

  std::string_view TakeField() { return TakeUntil(rest_, kFieldEnd); }

  static std::string_view TakeUntil(std::string_view& text, char end) {
    const size_t at = text.find(end);
    if (at == std::string_view::npos) throw MalformedField();
    const std::string_view field = text.substr(0, at);
    text.remove_prefix(at + 1);
    return field;
  }

  // Decimal digits only. A number above `limit` is more than the catalogue can hold, which ends the
  // load even inside the updater block.
  static int TakeNumber(std::string_view digits, int limit) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      throw MalformedField();
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > limit) {
      throw common::Failure("Number beyond capacity");
    }
    return static_cast<int>(value);
  }

  void ReadUpdaters() {
    TUpdaters& updaters = db_.updaters_;
    updaters.Clear();
    try {
      const int count = TakeNumber(TakeField(), TUpdaters::kCapacity);
      for (int k = 1; k <= count; ++k) {
        const std::string_view entry = TakeField();
        updaters.SetItem(updaters.Add(), std::string(entry));
      }
    } catch (const MalformedField&) {
      db_.messages_.ShowMessage(kUpdatersCorruptedMessage);
    }
    if (updaters.Count() > 0) effects_.SetUpdaterEntry(1);
  }

  void ReadRecords(int count) {
    db_.count_ = 0;
    for (int n = 1; n <= count; ++n) {
      TDBItem& item = db_.records_[static_cast<size_t>(n - 1)];
      item.Name.clear();
      item.Comment.clear();
      item.Typ.clear();
      item.Link.clear();
      item.Date = 0;
      db_.count_ = n;
      item.Name.assign(TakeField());
      item.Comment.assign(TakeField());
      item.Typ.assign(TakeField());
      item.Link.assign(TakeField());
      item.Date = TakeDate(TakeField());
    }
  }

  static common::DateTime TakeDate(std::string_view field) {
    const int year = TakeNumber(TakeUntil(field, kDatePartEnd), 9999);
    const int month = TakeNumber(TakeUntil(field, kDatePartEnd), 12);
    const int day = TakeNumber(TakeUntil(field, kDatePartEnd), 31);
    common::DateTime date = 0;
    if (!field.empty() || !common::TryEncodeDate(year, month, day, date)) throw MalformedField();
    return date;
  }

  common::DateTime LatestRecordDate() const {
    common::DateTime latest = db_.records_[0].Date;
    for (int n = 2; n <= db_.count_; ++n)
      latest = std::max(latest, db_.records_[static_cast<size_t>(n - 1)].Date);
    return latest;
  }

  std::string_view rest_;
  TDBClass& db_;
  LoadEffects& effects_;
};

LoadOutcome ReadDataText(std::string_view text, DataLayout layout, TDBClass& db, LoadEffects& effects) {
  return TDataTextReader(text, db, effects).Read(layout);
}

bool TDBClass::SaveToFile(const std::string& path, const TScripts& scripts) const {
  return SaveText(*this, path, scripts, true);
}

bool TDBClass::SaveUnpacked(const std::string& path, const TScripts& scripts) const {
  return SaveText(*this, path, scripts, false);
}

namespace {

LoadOutcome LoadPacked(const std::string& path, DataLayout layout, TDBClass& db, LoadEffects& effects) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return LoadOutcome::kNoFile;
  std::string text;
  try {
    text = DecompressString(common::LoadTextFile(path));
  } catch (const std::exception&) {
    db.Messages().ShowMessage(kLoadFailedMessage);
    return LoadOutcome::kFailed;
  }
  return ReadDataText(text, layout, db, effects);
}

}  // namespace

LoadOutcome TDBClass::LoadFromFile(const std::string& path, LoadEffects& effects) {
  return LoadPacked(path, DataLayout::kCurrent, *this, effects);
}

LoadOutcome TDBClass::LoadOldFile(const std::string& path, LoadEffects& effects) {
  return LoadPacked(path, DataLayout::kOld, *this, effects);
}

}  // namespace catalogue
