/*
 * Filters catalogue records against the search window's criteria and returns them as sorted result
 * rows. RunSearch parses the search text once into a token ring, then tests each record numbered 1
 * to Count: first the selected fields under the chosen operator, then the optional date bound. The
 * surviving rows carry their record number and go to SortRows.
 */
#include "catalogue/search.h"

#include "catalogue/token_ring.h"

namespace catalogue {
namespace {

// 15:10:04 as a fraction of a day.
constexpr common::DateTime kDateCriterionTime = (15 * 3600 + 10 * 60 + 4) / 86400.0;

// With And every selected field must match, with Or one is enough, so selecting no field passes
// every record under And and rejects every record under Or.
bool PassesFields(const TDBItem& item, const TSearchCriteria& criteria, const TTokenRing& tokens) {
  const bool selected[] = {criteria.inName, criteria.inComment, criteria.inLink, criteria.inTyp};
  const std::string* fields[] = {&item.Name, &item.Comment, &item.Link, &item.Typ};
  if (criteria.op == SearchOperator::kAnd) {
    for (size_t i = 0; i < std::size(fields); ++i) {
      if (selected[i] && !tokens.Matches(*fields[i], criteria.caseSensitive)) return false;
    }
    return true;
  }
  for (size_t i = 0; i < std::size(fields); ++i) {
    if (selected[i] && tokens.Matches(*fields[i], criteria.caseSensitive)) return true;
  }
  return false;
}

}  // namespace

common::DateTime DateCriterionOnDay(common::DateTime day) {
  return common::CombineDateTime(day, kDateCriterionTime);
}

std::string ColumnText(const TResultRow& row, int column) {
  // Column 4 gives the record number, and numbers outside 0 to 4 give an empty text.
  if (column == TSortState::kNoColumn) return std::to_string(row.No);
  return column >= 0 && column < TSortState::kNoColumn ? RowText(row, column) : std::string();
}

std::vector<TResultRow> RunSearch(const TDBClass& db, const TSearchCriteria& criteria,
                                  const TSortState& sort) {
  TTokenRing tokens;
  tokens.Parse(criteria.text);
  std::vector<TResultRow> rows;
  rows.reserve(static_cast<size_t>(db.Count()));
  for (int n = 1; n <= db.Count(); ++n) {
    const TDBItem& item = db.Item(n);
    if (!PassesFields(item, criteria, tokens)) continue;
    // A record stays only when its date is later than one day before the criterion; a NaN date
    // fails the comparison and is dropped.
    if (criteria.applyDate && !(item.Date > criteria.date - 1.0)) continue;
    rows.push_back(TResultRow{item.Name, item.Typ, item.Comment, item.Link, n});
  }
  SortRows(rows, sort);
  return rows;
}

}  // namespace catalogue
