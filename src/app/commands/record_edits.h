#pragma once

#include "catalogue/db_class.h"
#include "common/date_time.h"

#include <optional>
#include <string>
#include <vector>

// Changes to the catalogue's records, each returning what it changed. They ask and tell nothing.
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

// What "APPLY" changed: the record, when the number named one, and the version text.
struct PanelChange {
  std::optional<RecordChange> record;
  std::string versionBefore;
  std::string versionAfter;
};

bool SameRecord(const catalogue::TDBItem& a, const catalogue::TDBItem& b);

// Appends the last record's type and link with no name or comment; to an empty catalogue, a game
// named blank linked to `groupPrefix`. Nothing when the catalogue is full, which it reports.
std::optional<NumberedRecord> AddRecord(catalogue::TDBClass& db, const std::string& groupPrefix);
// Nothing for a number outside 1 to count.
std::optional<NumberedRecord> DeleteRecord(catalogue::TDBClass& db, int n);
// Record n, when there is one, takes the panel's five fields; the catalogue its version text.
PanelChange ApplyPanel(catalogue::TDBClass& db, int n, const RecordPanelValues& values);

}  // namespace app
