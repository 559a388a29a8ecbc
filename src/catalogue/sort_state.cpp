#include "catalogue/sort_state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "catalogue/result_row.h"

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

// The first eight folded bytes, big-endian, short texts padded with zero bytes: when two prefixes
// differ they order their texts as CompareSortText does.
std::uint64_t FoldedPrefix(std::string_view text) {
  std::uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < text.size() ? kSortFold[static_cast<unsigned char>(text[i])] : 0u);
  }
  return prefix;
}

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
  // texts around inside the sort. Each position carries its text's first eight folded bytes, which
  // settle most comparisons without touching the texts.
  struct Position {
    std::uint64_t prefix;
    size_t row;
  };
  std::vector<Position> positions(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) positions[i] = {FoldedPrefix(RowText(rows[i], column)), i};
  std::stable_sort(positions.begin(), positions.end(), [&](const Position& a, const Position& b) {
    if (a.prefix != b.prefix) return (a.prefix < b.prefix) == (sign > 0);
    return sign * CompareSortText(RowText(rows[a.row], column), RowText(rows[b.row], column)) < 0;
  });
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) order[i] = positions[i].row;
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
