#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/lzh/format.h"

// The match finder of ar002: a tree of the strings starting at every dictionary position, with
// children found by hashing (parent, next byte). Its answers, including which of several equal
// matches it reports, fix the packed bytes, so it follows ar002 step for step. Only the hash
// differs: ar002's (node + 16 * byte) makes long chains, and the chains' order never shows.
namespace catalogue::lzh {

// Its tables are fixed arrays inside the object, so the walks index them without a pointer load.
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
  // Sixteen heads a node keep chains short: a walk costs a cache miss a step.
  static constexpr int kHashBits = 18;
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
    return static_cast<int>((key * 2654435761u) >> (32 - kHashBits));
  }
  // A link is the field that names a node in its hash chain, the chain's head or the next of the
  // node before it, given as its byte offset in this object: following a link then needs no
  // test of which kind it is, a branch that mispredicted often.
  uint32_t LinkOfNode(int node) const { return OffsetOf(&nodes_[node].next); }
  uint32_t LinkOfHead(int hash) const { return OffsetOf(&heads_[hash]); }
  uint32_t OffsetOf(const uint16_t* field) const {
    return static_cast<uint32_t>(reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(this));
  }
  uint16_t& NextOf(uint32_t link) {
    return *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(this) + link);
  }

  // An internal node, or for a root kNil, whose position nothing reads: writing there instead of
  // testing saves a branch that mispredicts often.
  static int NodeOrNil(int node) { return node < kDictionarySize ? node : kNil; }

  // All ones when the node's position carries kPercolateFlag, else zero.
  int FlagMask(int node) const { return -static_cast<int>((nodes_[node].position & kPercolateFlag) != 0); }
  static int Select(int mask, int if_set, int if_clear) { return (if_set & mask) | (if_clear & ~mask); }

  int Refill(int at, int count);
  int Child(int node, uint8_t byte);
  void MakeChild(int node, uint8_t byte, int child);
  void Split(int old_node);
  int PercolateStep(int node);
  void InsertNode();
  void DeleteNode();

  std::string_view input_;
  size_t input_used_ = 0;
  std::array<uint8_t, kTextSize> text_{};
  std::array<Node, kNodes> nodes_{};
  std::array<uint32_t, kNodes> prev_{};  // the link that names each node
  std::array<uint16_t, kRoot + 256> child_count_{};
  std::array<uint16_t, 1 << kHashBits> heads_{};
  int position_ = kDictionarySize;
  int free_node_ = 1;
  int remainder_ = 0;
  int match_length_ = 0;
  int match_position_ = 0;
};

}  // namespace catalogue::lzh
