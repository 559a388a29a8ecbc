#include "catalogue/sort_state.h"

#include <algorithm>

#include "catalogue/search.h"
#include "common/text_ops.h"

namespace catalogue {

bool TSortState::Descending(int column) const {
  return column >= 0 && column < kNoColumn && descending_[static_cast<size_t>(column)];
}

void TSortState::ColumnClick(int column) {
  if (column < 0 || column > kNoColumn) return;
  if (column == column_ && column < kNoColumn) descending_[static_cast<size_t>(column)] ^= true;
  column_ = column;
}

void TSortState::Set(int column, bool descending) {
  if (column < 0 || column > kNoColumn) return;
  column_ = column;
  if (column < kNoColumn) descending_[static_cast<size_t>(column)] = descending;
}

int CompareSortText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(common::UpperAscii(a[i]));
    const auto y = static_cast<unsigned char>(common::UpperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

namespace {

const std::string& SortText(const TResultRow& row, int column) {
  switch (column) {
    case 0:
      return row.Name;
    case 1:
      return row.Type;
    case 2:
      return row.Comment;
    default:
      return row.Link;
  }
}

}  // namespace

void SortRows(std::vector<TResultRow>& rows, const TSortState& sort) {
  const int column = sort.Column();
  if (column >= TSortState::kNoColumn) return;
  const int sign = sort.Descending(column) ? -1 : 1;
  std::stable_sort(rows.begin(), rows.end(), [column, sign](const TResultRow& a, const TResultRow& b) {
    return sign * CompareSortText(SortText(a, column), SortText(b, column)) < 0;
  });
}

}  // namespace catalogue
