/*
 * Builds planned record changes from a 1-based TDBClass and applies them. Plans copy records as
 * they stand, so undo can restore them exactly. InsertRecord and PutRecords are the only functions
 * here that write to the catalogue.
 */
#include "app/commands/record_edits.h"

#include <cassert>

namespace app {

bool SameRecord(const catalogue::TDBItem& a, const catalogue::TDBItem& b) {
  return a.Name == b.Name && a.Comment == b.Comment && a.Typ == b.Typ && a.Link == b.Link && a.Date == b.Date;
}

NumberedRecord NewRecord(const catalogue::TDBClass& db, const std::string& groupPrefix,
                         common::DateTime now) {
  const int n = db.Count() + 1;
  // An empty catalogue has no last record to copy a type and link from.
  if (db.Count() == 0) return {n, {"blank", "", "game", groupPrefix, now}};
  const catalogue::TDBItem& last = db.Item(db.Count());
  return {n, {"", "", last.Typ, last.Link, now}};
}

std::optional<NumberedRecord> RecordToDelete(const catalogue::TDBClass& db, int n) {
  if (n < 1 || n > db.Count()) return std::nullopt;
  return NumberedRecord{n, db.Item(n)};
}

PanelChange PanelChangeFor(const catalogue::TDBClass& db, int n, const RecordPanelValues& values) {
  PanelChange change;
  // A number outside the catalogue gives no record change, yet the version text is still recorded.
  if (n >= 1 && n <= db.Count()) {
    change.record =
        RecordChange{n, db.Item(n), {values.name, values.comment, values.typ, values.link, values.date}};
  }
  change.versionBefore = db.Version();
  change.versionAfter = values.version;
  return change;
}

bool InsertRecord(catalogue::TDBClass& db, const NumberedRecord& record) {
  assert(record.number >= 1 && record.number <= db.Count() + 1);
  // Appends a blank record and takes the new last number, which is 0 when nothing could be added.
  const int last = db.AddItem("", "", "", "");
  if (last == 0) return false;
  // Shifts records back from the end so that none is overwritten. For example, inserting at 2 into
  // 3 records moves 3 to 4, then 2 to 3, then writes record 2.
  for (int n = last; n > record.number; --n) db.Item(n) = std::move(db.Item(n - 1));
  db.Item(record.number) = record.item;
  return true;
}

void PutRecords(catalogue::TDBClass& db, const RecordChanges& changes, bool after) {
  for (const RecordChange& change : changes) db.Item(change.number) = after ? change.after : change.before;
}

}  // namespace app
