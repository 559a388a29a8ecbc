#pragma once

#include <string>
#include <vector>

#include "catalogue/db_class.h"
#include "catalogue/result_row.h"
#include "catalogue/sort_state.h"
#include "common/date_time.h"

namespace catalogue {

enum class SearchOperator { kAnd, kOr };

// What the search window holds; the defaults are those of a fresh window.
struct TSearchCriteria {
  std::string text;
  bool inName = true;
  bool inTyp = false;
  bool inComment = true;
  bool inLink = false;
  SearchOperator op = SearchOperator::kOr;
  bool caseSensitive = false;
  bool applyDate = false;
  // Records dated later than this minus one day pass; see DateCriterionOnDay.
  common::DateTime date = 0;
};

// The date picker only ever changes its date part, so its time of day stays at 15:10:04.
common::DateTime DateCriterionOnDay(common::DateTime day);

// The text of a result column: 0 Name, 1 Type, 2 Comment, 3 Link, 4 No in decimal.
std::string ColumnText(const TResultRow& row, int column);

// The rows of the records that meet the criteria, in the order of the sort state.
std::vector<TResultRow> RunSearch(const TDBClass& db, const TSearchCriteria& criteria,
                                  const TSortState& sort);

}  // namespace catalogue
