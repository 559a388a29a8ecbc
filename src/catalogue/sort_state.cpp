#include "catalogue/sort_state.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "catalogue/search.h"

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

namespace {

// a to z as A to Z, every other byte as itself.
constexpr std::array<unsigned char, 256> kSortFold = [] {
  std::array<unsigned char, 256> fold{};
  for (int c = 0; c < 256; ++c)
    fold[static_cast<size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return fold;
}();

}  // namespace

int CompareSortText(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  size_t i = 0;
  // Stretches equal byte for byte are equal after folding too; names often share long beginnings.
  while (i + 8 <= common && std::memcmp(a.data() + i, b.data() + i, 8) == 0) i += 8;
  for (; i < common; ++i) {
    const unsigned char x = kSortFold[static_cast<unsigned char>(a[i])];
    const unsigned char y = kSortFold[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void SortRows(std::vector<TResultRow>& rows, const TSortState& sort) {
  const int column = sort.Column();
  if (column >= TSortState::kNoColumn) return;
  const int sign = sort.Descending(column) ? -1 : 1;
  // Sorting positions and then moving each row into place is far cheaper than moving rows of four
  // texts around inside the sort.
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return sign * CompareSortText(RowText(rows[a], column), RowText(rows[b], column)) < 0;
  });
  // Row order[i] belongs at i: follow each cycle of the permutation once.
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    TResultRow held = std::move(rows[start]);
    size_t at = start;
    while (order[at] != start) {
      const size_t from = order[at];
      rows[at] = std::move(rows[from]);
      order[at] = at;
      at = from;
    }
    rows[at] = std::move(held);
    order[at] = at;
  }
}

}  // namespace catalogue
