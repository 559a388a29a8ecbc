#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/lzh/bit_reader.h"

namespace catalogue::lzh {

// Turns the next bits into a symbol: one lookup on the first `table_bits` bits resolves the
// short codes; longer ones go through a second lookup on the remaining bits (up to 16 in all).
class DecodeTable {
 public:
  explicit DecodeTable(int table_bits);

  // Every lookup yields `symbol` and consumes nothing.
  void SetSingleSymbol(int symbol);
  // Lengths are 0..16 (0: symbol absent). Returns false unless they form a complete code.
  bool Build(std::span<const uint8_t> lengths);

  int Decode(BitReader& bits) const {
    const uint32_t window = bits.Peek16();
    uint32_t entry = entries_[window >> (16 - table_bits_)];
    if (entry & kSubtable) entry = entries_[(entry & 0xFFFF) + (window & sub_mask_)];
    bits.Skip(static_cast<int>(entry >> 16));
    return static_cast<int>(entry & 0xFFFF);
  }

 private:
  // An entry holds the symbol in its low 16 bits and the code length above, or, with this
  // flag, the index of a second-level table.
  static constexpr uint32_t kSubtable = 0x80000000u;

  int table_bits_;
  uint32_t sub_mask_;
  std::vector<uint32_t> entries_;
};

}  // namespace catalogue::lzh
