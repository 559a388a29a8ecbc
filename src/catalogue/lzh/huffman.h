#pragma once

#include <cstdint>
#include <vector>

// Huffman codes built from symbol frequencies, tie for tie as ar002 builds them, so that the
// packed bytes come out the same.
namespace catalogue::lzh {

struct HuffmanCode {
  std::vector<uint8_t> lengths;
  std::vector<uint16_t> codes;
  // The root node: a symbol number when fewer than two symbols occur (then every length is 0),
  // otherwise an internal node numbered from the alphabet size up.
  int root = 0;
  // Sum of all frequencies (the block size for the literal/length code).
  uint32_t total = 0;

  bool IsSingleSymbol() const { return root < static_cast<int>(lengths.size()); }
};

HuffmanCode MakeHuffmanCode(const std::vector<uint16_t>& frequencies);

}  // namespace catalogue::lzh
