/*
 * Builds the table that Decode reads from canonical code lengths. Codes no longer than table_bits
 * fill a run of main slots. Longer codes fill a run in a subtable appended after the main table,
 * which a flagged main entry names.
 */
#include "catalogue/lzh/decode_table.h"

#include <algorithm>

#include "catalogue/lzh/format.h"

namespace catalogue::lzh {

DecodeTable::DecodeTable(int table_bits)
    : table_bits_(table_bits), sub_mask_((1u << (kMaxCodeLength - table_bits)) - 1) {}

void DecodeTable::SetSingleSymbol(int symbol) {
  // The length bits stay zero, so Decode skips nothing.
  entries_.assign(size_t{1} << table_bits_, static_cast<uint32_t>(symbol));
}

bool DecodeTable::Build(std::span<const uint8_t> lengths) {
  std::vector<uint16_t> codes(lengths.size());
  if (!AssignCanonicalCodes(lengths, codes)) return false;

  const size_t main_size = size_t{1} << table_bits_;
  const int sub_bits = kMaxCodeLength - table_bits_;
  entries_.assign(main_size, 0);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    const int len = lengths[symbol];
    if (len == 0) continue;
    const uint32_t entry = (static_cast<uint32_t>(len) << 16) | static_cast<uint32_t>(symbol);
    if (len <= table_bits_) {
      // For example, with table_bits 12, code 101 of length 3 fills slots 2560..3071, every 12-bit
      // window that starts with 101.
      const size_t first = size_t{codes[symbol]} << (table_bits_ - len);
      std::fill_n(entries_.begin() + first, size_t{1} << (table_bits_ - len), entry);
      continue;
    }
    const int tail_bits = len - table_bits_;
    const uint32_t prefix = codes[symbol] >> tail_bits;
    if ((entries_[prefix] & kSubtable) == 0) {
      entries_[prefix] = kSubtable | static_cast<uint32_t>(entries_.size());
      entries_.resize(entries_.size() + (size_t{1} << sub_bits), 0);
    }
    const size_t tail = codes[symbol] & ((1u << tail_bits) - 1);
    // For example, with table_bits 12, a length-14 code with tail 3 gives sub_bits 4, so it fills
    // entries 12..15 of its subtable.
    const size_t first = (entries_[prefix] & 0xFFFF) + (tail << (sub_bits - tail_bits));
    std::fill_n(entries_.begin() + first, size_t{1} << (sub_bits - tail_bits), entry);
  }
  return true;
}

}  // namespace catalogue::lzh
