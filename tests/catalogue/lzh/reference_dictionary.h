#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/lzh/format.h"

// The match finder as first written, straight after ar002 with its hash chains over 32768 heads:
// the reference that the packer's own dictionary must answer like, step for step, while it is
// made faster. Only the tests build it.
namespace catalogue::lzh {

class ReferenceDictionary {
 public:
  explicit ReferenceDictionary(std::string_view input);

  // Bytes of input not yet passed, counting the current one.
  int remainder() const { return remainder_; }
  int match_length() const { return match_length_; }
  // Where the match starts, in text-buffer coordinates before the last window move.
  int match_position() const { return match_position_; }
  int position() const { return position_; }
  uint8_t PreviousByte() const { return text_[position_ - 1]; }

  // Moves `steps` bytes ahead, finding the longest match at each.
  void Advance(int steps = 1);
  // A match never reaches past the input. ar002 clamps only at certain steps, and the clamped
  // length feeds the next search, so the caller decides when.
  void ClampMatchToInput() {
    if (match_length_ > remainder_) match_length_ = remainder_;
  }

 private:
  // Node numbers: 1..kDictionarySize-1 internal nodes, kDictionarySize + byte the roots, and
  // kDictionarySize..2*kDictionarySize-1 the leaves (text positions). Roots and leaves share
  // numbers but never the same fields: leaves use parent and next, roots level and position.
  static constexpr int kNil = 0;
  static constexpr int kRoot = kDictionarySize;
  static constexpr int kNodes = 2 * kDictionarySize;
  static constexpr int kPercolateFlag = 0x8000;
  // A node's prev names either a node or, numbered from here, a chain head.
  static constexpr int kHeadBase = kNodes;
  static constexpr int kHashBits = 15;
  static_assert(kHeadBase + (1 << kHashBits) <= 0x10000, "links are 16 bits");
  static constexpr int kTextSize = 2 * kDictionarySize + kMaxMatch;

  // The fields that the walks through the tree read together, in one cache line.
  struct Node {
    uint16_t parent;    // kNil when not in the tree
    uint16_t next;      // in the hash chain, the free list, or the leaf that replaced this one
    uint16_t position;  // a text position under this node, perhaps with kPercolateFlag
    uint8_t level;      // the length of the string this node stands for
  };

  static int Hash(int node, uint8_t byte) {
    const uint32_t key = (static_cast<uint32_t>(node) << 8) | byte;
    return kHeadBase + static_cast<int>((key * 2654435761u) >> (32 - kHashBits));
  }
  uint16_t& NextOf(int link) { return link >= kHeadBase ? heads_[link - kHeadBase] : nodes_[link].next; }

  int Refill(int at, int count);
  int Child(int node, uint8_t byte);
  void MakeChild(int node, uint8_t byte, int child);
  void Split(int old_node);
  void InsertNode();
  void DeleteNode();

  std::string_view input_;
  size_t input_used_ = 0;
  std::vector<uint8_t> text_;
  std::vector<Node> nodes_;
  std::vector<uint16_t> prev_;
  std::vector<uint16_t> child_count_;
  std::vector<uint16_t> heads_;
  int position_ = kDictionarySize;
  int free_node_ = 1;
  int remainder_ = 0;
  int match_length_ = 0;
  int match_position_ = 0;
};

}  // namespace catalogue::lzh
