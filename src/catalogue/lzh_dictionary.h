#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/lzh_format.h"

// The match finder of ar002: a tree of the strings starting at every dictionary position, with
// children found by hashing (parent, next byte). Its answers, including which of several equal
// matches it reports, fix the packed bytes, so it follows ar002 step for step.
namespace catalogue::lzh {

class Dictionary {
 public:
  explicit Dictionary(std::string_view input);

  // Bytes of input not yet passed, counting the current one.
  int remainder() const { return remainder_; }
  int match_length() const { return match_length_; }
  // Where the match starts, in text-buffer coordinates before the last window move.
  int match_position() const { return match_position_; }
  int position() const { return position_; }
  uint8_t PreviousByte() const { return text_[position_ - 1]; }

  // Moves one byte ahead and finds the longest match there.
  void Advance();
  // A match never reaches past the input. ar002 clamps only at certain steps, and the clamped
  // length feeds the next search, so the caller decides when.
  void ClampMatchToInput() {
    if (match_length_ > remainder_) match_length_ = remainder_;
  }

 private:
  // Node numbers: 1..kDictionarySize-1 internal nodes, kDictionarySize + byte the roots, and
  // kDictionarySize..2*kDictionarySize-1 the leaves (text positions).
  static constexpr int kNil = 0;
  static constexpr int kRoot = kDictionarySize;
  static constexpr int kPercolateFlag = 0x8000;
  static constexpr int kHashBase = 2 * kDictionarySize;
  static constexpr int kHashSlots = 3 * kDictionarySize + (kDictionarySize / 512 + 1) * 255 + 1;
  static constexpr int kTextSize = 2 * kDictionarySize + kMaxMatch;

  static int Hash(int node, uint8_t byte) { return node + (byte << (kDictionaryBits - 9)) + kHashBase; }

  int Refill(int at, int count);
  int Child(int node, uint8_t byte);
  void MakeChild(int node, uint8_t byte, int child);
  void Split(int old_node);
  void InsertNode();
  void DeleteNode();

  std::string_view input_;
  size_t input_used_ = 0;
  std::vector<uint8_t> text_;
  std::vector<int> level_, child_count_, node_position_;
  std::vector<int> parent_, prev_, next_;
  int position_ = kDictionarySize;
  int free_node_ = 1;
  int remainder_ = 0;
  int match_length_ = 0;
  int match_position_ = 0;
};

}  // namespace catalogue::lzh
