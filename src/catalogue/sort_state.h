#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace catalogue {

struct TResultRow;

// The result list's sort column and a descending flag for each text column (0 to 3); column 4, the
// record number, keeps the rows in record order. One per program run.
class TSortState {
 public:
  static constexpr int kNoColumn = 4;

  int Column() const { return column_; }
  bool Descending(int column) const;
  // A heading click: clicking the current text column again flips its direction; the clicked column
  // becomes current. Numbers outside 0 to 4 change nothing.
  void ColumnClick(int column);
  // Sets a column and its direction directly, as a stored preference would.
  void Set(int column, bool descending);

 private:
  int column_ = 0;
  std::array<bool, kNoColumn> descending_{};
};

// Orders texts byte by byte with a to z taken as A to Z; a prefix comes first. Negative, 0 or positive.
int CompareSortText(std::string_view a, std::string_view b);

// Sorts rows by the state's column and direction; equal texts keep their order.
void SortRows(std::vector<TResultRow>& rows, const TSortState& sort);

}  // namespace catalogue
