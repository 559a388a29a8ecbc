/*
 * Finds, at each text position, the longest earlier match in the window. It keeps a tree of the
 * strings starting at each position, whose children are found through hash chains threaded through
 * next_ and prev_. Internal nodes carry a level and a recent position, and leaves are positions.
 * Advance moves one byte, sliding the buffer when it reaches the end. DeleteNode then drops the
 * leaf of the position being overwritten, before InsertNode adds the new one and sets
 * match_length_ and match_position_.
 */
#include "catalogue/lzh_dictionary.h"

#include <algorithm>
#include <cstring>

namespace catalogue::lzh {

Dictionary::Dictionary(std::string_view input)
    : input_(input),
      text_(kTextSize, 0),
      level_(kRoot + 256, 0),
      child_count_(kRoot + 256, 0),
      node_position_(kRoot + 256, kNil),
      parent_(2 * kDictionarySize, kNil),
      prev_(2 * kDictionarySize, kNil),
      next_(kHashSlots, kNil) {
  for (int root = kRoot; root < kRoot + 256; ++root) level_[root] = 1;
  // Internal nodes start as a free list through next_. Split takes from its head, and DeleteNode
  // returns nodes to it.
  for (int node = 1; node < kDictionarySize - 1; ++node) next_[node] = node + 1;
  // Fills the upper half plus kMaxMatch lookahead bytes. remainder_ counts what was read.
  remainder_ = Refill(kDictionarySize, kDictionarySize + kMaxMatch);
  InsertNode();
}

int Dictionary::Refill(int at, int count) {
  const size_t n = std::min<size_t>(count, input_.size() - input_used_);
  std::memcpy(&text_[at], input_.data() + input_used_, n);
  input_used_ += n;
  return static_cast<int>(n);
}

void Dictionary::Advance() {
  --remainder_;
  // The upper half and its lookahead move down and the freed space is refilled. Stored positions
  // are not rewritten, so readers subtract kDictionarySize from any at or past position_.
  if (++position_ == 2 * kDictionarySize) {
    std::memmove(&text_[0], &text_[kDictionarySize], kDictionarySize + kMaxMatch);
    remainder_ += Refill(kDictionarySize + kMaxMatch, kDictionarySize);
    position_ = kDictionarySize;
  }
  DeleteNode();
  InsertNode();
}

int Dictionary::Child(int node, uint8_t byte) {
  int r = next_[Hash(node, byte)];
  parent_[kNil] = node;  // sentinel: the walk stops at kNil when there is no such child
  while (parent_[r] != node) r = next_[r];
  return r;
}

void Dictionary::MakeChild(int node, uint8_t byte, int child) {
  const int h = Hash(node, byte);
  // Chain heads live in next_ at slot h, and prev_ of the first node names h, so any node unlinks
  // with next_[prev_[x]] = next_[x], with no head test.
  const int t = next_[h];
  next_[h] = child;
  next_[child] = t;
  prev_[t] = child;
  prev_[child] = h;
  parent_[child] = node;
  ++child_count_[node];
}

// Puts a new internal node of the current match length above old_node.
void Dictionary::Split(int old_node) {
  const int node = free_node_;
  free_node_ = next_[node];
  child_count_[node] = 0;
  int t = prev_[old_node];
  prev_[node] = t;
  next_[t] = node;
  t = next_[old_node];
  next_[node] = t;
  prev_[t] = node;
  parent_[node] = parent_[old_node];
  // The new node stands for the shared prefix up to where the two strings differ.
  level_[node] = match_length_;
  node_position_[node] = position_;
  MakeChild(node, text_[match_position_ + match_length_], old_node);
  MakeChild(node, text_[position_ + match_length_], position_);
}

void Dictionary::InsertNode() {
  int q, r;
  if (match_length_ >= 4) {
    // The previous match, one byte shorter, is known to continue here: start from its leaf.
    --match_length_;
    // The or restores leaf numbering. A replaced leaf has parent kNil and next_ naming its
    // replacement, which is followed until a leaf in the tree is reached.
    r = (match_position_ + 1) | kDictionarySize;
    while ((q = parent_[r]) == kNil) r = next_[r];
    while (level_[q] >= match_length_) {
      r = q;
      q = parent_[q];
    }
    int t = q;
    // Flagged ancestors take the new position. The first unflagged internal node is flagged
    // instead, so updates climb lazily.
    while (node_position_[t] & kPercolateFlag) {
      node_position_[t] = position_;
      t = parent_[t];
    }
    if (t < kDictionarySize) node_position_[t] = position_ | kPercolateFlag;
  } else {
    q = text_[position_] + kRoot;
    const uint8_t c = text_[position_ + 1];
    if ((r = Child(q, c)) == kNil) {
      MakeChild(q, c, position_);
      match_length_ = 1;
      return;
    }
    match_length_ = 2;
  }
  for (;;) {
    int depth;
    if (r >= kDictionarySize) {
      depth = kMaxMatch;
      match_position_ = r;
    } else {
      depth = level_[r];
      match_position_ = node_position_[r] & ~kPercolateFlag;
    }
    if (match_position_ >= position_) match_position_ -= kDictionarySize;
    const uint8_t* here = &text_[position_];
    const uint8_t* there = &text_[match_position_];
    while (match_length_ < depth) {
      if (here[match_length_] != there[match_length_]) {
        Split(r);
        return;
      }
      ++match_length_;
    }
    // A full kMaxMatch match ends the search, and the new leaf replaces the old one at r.
    if (match_length_ >= kMaxMatch) break;
    node_position_[r] = position_;
    q = r;
    const uint8_t c = here[match_length_];
    if ((r = Child(q, c)) == kNil) {
      MakeChild(q, c, position_);
      return;
    }
    ++match_length_;
  }
  // A full-length match: the new leaf takes the old one's place, and the old one points to it.
  int t = prev_[r];
  prev_[position_] = t;
  next_[t] = position_;
  t = next_[r];
  next_[position_] = t;
  prev_[t] = position_;
  parent_[position_] = q;
  parent_[r] = kNil;
  next_[r] = position_;
}

// Removes the leaf of the position that is about to be overwritten, and its parent when that
// is left with a single child.
void Dictionary::DeleteNode() {
  if (parent_[position_] == kNil) return;
  int r = prev_[position_];
  int s = next_[position_];
  next_[r] = s;
  prev_[s] = r;
  r = parent_[position_];
  parent_[position_] = kNil;
  if (r >= kDictionarySize || --child_count_[r] > 1) return;

  int t = node_position_[r] & ~kPercolateFlag;
  if (t >= position_) t -= kDictionarySize;
  s = t;
  int q = parent_[r];
  int u;
  // s carries the newest position met upward, stored back in upper-half form with kDictionarySize
  // or'd in.
  while ((u = node_position_[q]) & kPercolateFlag) {
    u &= ~kPercolateFlag;
    if (u >= position_) u -= kDictionarySize;
    if (u > s) s = u;
    node_position_[q] = s | kDictionarySize;
    q = parent_[q];
  }
  if (q < kDictionarySize) {
    if (u >= position_) u -= kDictionarySize;
    if (u > s) s = u;
    node_position_[q] = s | kDictionarySize | kPercolateFlag;
  }

  // r has one child left, which takes r's place in its parent's chain, and r returns to the free
  // list.
  s = Child(r, text_[t + level_[r]]);
  t = prev_[s];
  int v = next_[s];
  next_[t] = v;
  prev_[v] = t;
  t = prev_[r];
  next_[t] = s;
  prev_[s] = t;
  t = next_[r];
  prev_[t] = s;
  next_[s] = t;
  parent_[s] = parent_[r];
  parent_[r] = kNil;
  next_[r] = free_node_;
  free_node_ = r;
}

}  // namespace catalogue::lzh
