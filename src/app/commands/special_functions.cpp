/*
 * Each repair is a lambda that PlanEach applies to a copy of every record. Only the records whose
 * copy SameRecord finds different become changes, so repeating a repair on its own result plans
 * nothing. RecordsToDelete and HasScheme support the delete and link repairs.
 */
#include "app/commands/special_functions.h"

#include "common/text_ops.h"

#include <algorithm>
#include <functional>

namespace app {
namespace {

constexpr char kHttp[] = "http://";

template <typename Edit>
RecordChanges PlanEach(const catalogue::TDBClass& db, Edit edit) {
  RecordChanges changes;
  for (int n = 1; n <= db.Count(); ++n) {
    const catalogue::TDBItem& item = db.Item(n);
    catalogue::TDBItem after = item;
    edit(after);
    // The unchanged record is kept as before, so undo can restore it.
    if (!SameRecord(item, after)) changes.push_back({n, item, std::move(after)});
  }
  return changes;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool HasScheme(std::string_view link) {
  // "mailto:" is matched without regard to case on the first seven characters.
  if (common::LowerCase(link.substr(0, 7)) == "mailto:") return true;
  const auto colon = link.find("://");
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(link[0])) return false;
  const std::string_view name = link.substr(0, colon);
  return std::all_of(name.begin(), name.end(), IsSchemeCharacter);
}

RecordChanges MarkWithDate(const catalogue::TDBClass& db, common::DateTime today) {
  return PlanEach(db, [&](catalogue::TDBItem& item) { item.Date = today - 1; });
}

RecordChanges RepairLinks(const catalogue::TDBClass& db) {
  return PlanEach(db, [](catalogue::TDBItem& item) {
    if (!HasScheme(item.Link)) item.Link.insert(0, kHttp);
  });
}

RecordChanges MarkInvalidWithToday(const catalogue::TDBClass& db, common::DateTime today) {
  return PlanEach(db, [&](catalogue::TDBItem& item) {
    // Records exactly 10000 days old are kept.
    if (today - 10000 > item.Date) item.Date = today - 1;
  });
}

RecordChanges LowercaseAllLinks(const catalogue::TDBClass& db) {
  return PlanEach(db, [](catalogue::TDBItem& item) { item.Link = common::LowerCase(item.Link); });
}

RecordChanges AppendTrailingSlash(const catalogue::TDBClass& db) {
  return PlanEach(db, [](catalogue::TDBItem& item) {
    if (!item.Link.empty() && !item.Link.ends_with('/')) item.Link += '/';
  });
}

std::vector<NumberedRecord> RecordsToDelete(const catalogue::TDBClass& db, std::vector<int> numbers) {
  // Sorting first makes repeats adjacent, so unique removes them all. For example, [3, 7, 3, 99]
  // with 10 records gives 7, then 3.
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<NumberedRecord> records;
  for (int n : numbers) {
    if (auto record = RecordToDelete(db, n)) records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace app
