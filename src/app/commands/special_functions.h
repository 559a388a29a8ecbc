#pragma once

#include "app/commands/record_edits.h"

#include <vector>

// The editor's bulk repairs over every record, planned: each gives the records it would change, in
// number order, and changes nothing. `today` is a day number at midnight.
namespace app {

// "Mark with date": every record dated yesterday.
RecordChanges MarkWithDate(const catalogue::TDBClass& db, common::DateTime today);
// "Repair links": "http://" before every link that names no scheme ("name://" with a scheme name
// of RFC 3986, or "mailto:"), so that https, ftp and mail links stay whole.
RecordChanges RepairLinks(const catalogue::TDBClass& db);
// "Mark invalid with today": the records dated more than 10000 days before today dated yesterday.
RecordChanges MarkInvalidWithToday(const catalogue::TDBClass& db, common::DateTime today);
// "Lowercase all links": ASCII capitals only.
RecordChanges LowercaseAllLinks(const catalogue::TDBClass& db);
// "Trailing /": a "/" after every link that lacks one. An empty link stays empty: a lone "/" leads
// nowhere.
RecordChanges AppendTrailingSlash(const catalogue::TDBClass& db);
// "Delete search content": the records numbered, highest number first, so that each deletion leaves
// the numbers still to be deleted in place. Numbers outside the catalogue and repeats are left out.
std::vector<NumberedRecord> RecordsToDelete(const catalogue::TDBClass& db, std::vector<int> numbers);

// Whether the link begins with a scheme.
bool HasScheme(std::string_view link);

}  // namespace app
