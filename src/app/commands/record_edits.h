#pragma once

#include "catalogue/db_class.h"
#include "common/date_time.h"

#include <optional>
#include <string>
#include <vector>

// Changes to the catalogue's records: planned first, made later, and unmade for undo. Nothing here
// asks or tells.
namespace app {

// The record panel's values as "APPLY" stores them, in the catalogue's bytes.
struct RecordPanelValues {
  std::string name;
  std::string typ;
  std::string comment;
  std::string link;
  common::DateTime date = 0;
  std::string version;
};

// A record with its number: one that was added there, or taken out from there.
struct NumberedRecord {
  int number = 0;
  catalogue::TDBItem item;
};

// A record as a change found it and as it left it.
struct RecordChange {
  int number = 0;
  catalogue::TDBItem before;
  catalogue::TDBItem after;
};
using RecordChanges = std::vector<RecordChange>;

// What "APPLY" changes: the record, when the number names one, and the version text.
struct PanelChange {
  std::optional<RecordChange> record;
  std::string versionBefore;
  std::string versionAfter;
};

bool SameRecord(const catalogue::TDBItem& a, const catalogue::TDBItem& b);

// The record "Add" appends, stamped `now`: the last record's type and link with no name or comment;
// to an empty catalogue, a game named blank linked to `groupPrefix`.
NumberedRecord NewRecord(const catalogue::TDBClass& db, const std::string& groupPrefix, common::DateTime now);
// Record n, taken out; nothing for a number outside 1 to count.
std::optional<NumberedRecord> RecordToDelete(const catalogue::TDBClass& db, int n);
// Record n, when there is one, takes the panel's five fields; the catalogue its version text.
PanelChange PanelChangeFor(const catalogue::TDBClass& db, int n, const RecordPanelValues& values);

// Puts the record in at its number, moving the later ones back; false when the catalogue is full,
// which it reports.
bool InsertRecord(catalogue::TDBClass& db, const NumberedRecord& record);
// Each changed record as it was before, or after, the change.
void PutRecords(catalogue::TDBClass& db, const RecordChanges& changes, bool after);

}  // namespace app
