#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>

// The -lh5- stream shared by the packer and the unpacker.
namespace catalogue::lzh {

inline constexpr int kDictionaryBits = 13;
inline constexpr int kDictionarySize = 1 << kDictionaryBits;
inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 256;
inline constexpr int kMaxCodeLength = 16;

// Literal bytes, then match lengths kMinMatch..kMaxMatch.
inline constexpr int kLiteralAlphabet = 256 + kMaxMatch - kMinMatch + 1;
inline constexpr int kLengthBias = 256 - kMinMatch;
// Bit lengths of a distance value, 0..kDictionaryBits.
inline constexpr int kDistanceAlphabet = kDictionaryBits + 1;
// The code that packs the literal/length code lengths: 0..2 are zero runs, 3.. are lengths 1..16.
inline constexpr int kLengthCodeAlphabet = kMaxCodeLength + 3;

inline constexpr int kBlockSizeBits = 16;
inline constexpr int kLiteralCountBits = 9;
inline constexpr int kDistanceCountBits = 4;
inline constexpr int kLengthCodeCountBits = 5;
// After this many code-length-code lengths, two bits skip up to three zero lengths.
inline constexpr int kLengthCodeSkipPosition = 3;

inline constexpr int kContainerHeaderSize = 4;

// Number of significant bits of v: the distance symbol of distance value v.
inline int BitLength(unsigned v) {
  return std::bit_width(v);
}

// Canonical codes from lengths: shorter codes first, equal lengths in symbol order. Returns false
// unless the lengths fill the 16-bit code space exactly.
inline bool AssignCanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
  std::array<uint32_t, kMaxCodeLength + 2> next{};
  std::array<uint32_t, kMaxCodeLength + 1> count{};
  for (uint8_t len : lengths) ++count[len];
  uint32_t space = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    space += count[len] << (kMaxCodeLength - len);
    next[len + 1] = (next[len] + count[len]) << 1;
  }
  if (space != 1u << kMaxCodeLength) return false;
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
    if (lengths[symbol] != 0) codes[symbol] = static_cast<uint16_t>(next[lengths[symbol]]++);
  return true;
}

}  // namespace catalogue::lzh
