/*
 * Keeps the catalogue's records in a vector of kCapacity slots allocated once, of which the first
 * count_ are in use, and maps record number n to slot n - 1. Adding and deleting keep the used
 * slots together at the front, and a full catalogue or updater list is reported through the
 * message sink rather than thrown. TOneInstanceSearch walks records 1 to Count() through Item and
 * keeps each field value whose lower-cased form it has not met before.
 */
#include "catalogue/db_class.h"

#include <unordered_set>

#include "common/failure.h"
#include "common/text_ops.h"

namespace catalogue {

TDBClass::TDBClass(MessageSink& messages) : messages_(messages), records_(kCapacity) {}

TDBItem& TDBClass::Item(int n) {
  if (n < 1 || n > count_) throw common::Failure("Record number out of range");
  return records_[static_cast<size_t>(n - 1)];
}

const TDBItem& TDBClass::Item(int n) const {
  // Shares the bounds check of the non-const overload; the cast only lets it call that overload
  // and nothing is written.
  return const_cast<TDBClass*>(this)->Item(n);
}

int TDBClass::AddItem(const std::string& name, const std::string& comment, const std::string& typ,
                      const std::string& link) {
  if (count_ == kCapacity) {
    messages_.ShowMessage(kAddFailedMessage);
    return 0;
  }
  // Assigns over a preallocated slot, so the vector never grows past kCapacity.
  records_[static_cast<size_t>(count_)] = TDBItem{name, comment, typ, link, common::Now()};
  return ++count_;
}

void TDBClass::DeleteItem(int n) {
  if (n < 1 || n > count_) return;
  for (int i = n; i < count_; ++i)
    records_[static_cast<size_t>(i - 1)] = std::move(records_[static_cast<size_t>(i)]);
  // Clears the vacated last slot so it holds no stale strings: deleting record 2 of 3 moves record
  // 3 into slot 2 and empties slot 3.
  records_[static_cast<size_t>(--count_)] = TDBItem{};
}

int TDBClass::AddUpdater() {
  const int k = updaters_.Add();
  if (k == 0) messages_.ShowMessage(kAddFailedMessage);
  return k;
}

namespace {

const std::string& FieldOf(const TDBItem& item, int field) {
  switch (field) {
    case TOneInstanceSearch::kName:
      return item.Name;
    case TOneInstanceSearch::kTyp:
      return item.Typ;
    case TOneInstanceSearch::kComment:
      return item.Comment;
    case TOneInstanceSearch::kLink:
      return item.Link;
  }
  throw common::Failure("Unknown record field");
}

}  // namespace

int TOneInstanceSearch::CountDistinct(const TDBClass& db, int field) {
  values_.clear();
  // The folded values stand in for comparing each text with every value kept so far.
  std::unordered_set<std::string> seen;
  for (int n = 1; n <= db.Count(); ++n) {
    const std::string& text = FieldOf(db.Item(n), field);
    // Each text keeps its own case: "Zip", "ZIP", "tar" keeps "Zip" and "tar" and returns 2.
    if (seen.insert(common::LowerCase(text)).second) values_.push_back(text);
  }
  return Count();
}

}  // namespace catalogue
