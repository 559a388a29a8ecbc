#include "app/commands/special_functions.h"

#include "common/text_ops.h"

#include <algorithm>
#include <functional>

namespace app {
namespace {

constexpr char kHttp[] = "http://";

template <typename Edit>
RecordChanges EditEach(catalogue::TDBClass& db, Edit edit) {
  RecordChanges changes;
  for (int n = 1; n <= db.Count(); ++n) {
    catalogue::TDBItem& item = db.Item(n);
    catalogue::TDBItem before = item;
    edit(item);
    if (!SameRecord(before, item)) changes.push_back({n, std::move(before), item});
  }
  return changes;
}

}  // namespace

RecordChanges MarkWithDate(catalogue::TDBClass& db, common::DateTime today) {
  return EditEach(db, [&](catalogue::TDBItem& item) { item.Date = today - 1; });
}

RecordChanges RepairLinks(catalogue::TDBClass& db) {
  return EditEach(db, [](catalogue::TDBItem& item) {
    if (common::LowerCase(std::string_view(item.Link).substr(0, 7)) != kHttp) item.Link.insert(0, kHttp);
  });
}

RecordChanges MarkInvalidWithToday(catalogue::TDBClass& db, common::DateTime today) {
  return EditEach(db, [&](catalogue::TDBItem& item) {
    if (today - 10000 > item.Date) item.Date = today - 1;
  });
}

RecordChanges LowercaseAllLinks(catalogue::TDBClass& db) {
  return EditEach(db, [](catalogue::TDBItem& item) { item.Link = common::LowerCase(item.Link); });
}

RecordChanges AppendTrailingSlash(catalogue::TDBClass& db) {
  return EditEach(db, [](catalogue::TDBItem& item) {
    if (!item.Link.empty() && !item.Link.ends_with('/')) item.Link += '/';
  });
}

std::vector<NumberedRecord> DeleteRecords(catalogue::TDBClass& db, std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  std::vector<NumberedRecord> deleted;
  for (int n : numbers) {
    if (auto record = DeleteRecord(db, n)) deleted.push_back(std::move(*record));
  }
  return deleted;
}

}  // namespace app
