#pragma once

#include "app/commands/record_edits.h"

#include <vector>

// The editor's bulk repairs over every record. Each gives the records it changed, in the order it
// changed them; `today` is a day number at midnight.
namespace app {

// "Mark with date": every record dated yesterday.
RecordChanges MarkWithDate(catalogue::TDBClass& db, common::DateTime today);
// "Repair links": "http://" before every link whose first seven characters, lower-cased, are not
// that, shorter links included.
RecordChanges RepairLinks(catalogue::TDBClass& db);
// "Mark invalid with today": the records dated more than 10000 days before today dated yesterday.
RecordChanges MarkInvalidWithToday(catalogue::TDBClass& db, common::DateTime today);
// "Lowercase all links": ASCII capitals only.
RecordChanges LowercaseAllLinks(catalogue::TDBClass& db);
// "Trailing /": a "/" after every link that lacks one. An empty link stays empty: a lone "/" leads
// nowhere.
RecordChanges AppendTrailingSlash(catalogue::TDBClass& db);
// "Delete search content": the records numbered, highest number first, so that each deletion leaves
// the numbers still to be deleted in place. The records deleted, in that order.
std::vector<NumberedRecord> DeleteRecords(catalogue::TDBClass& db, std::vector<int> numbers);

}  // namespace app
