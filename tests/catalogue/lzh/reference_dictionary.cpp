/*
 * A tree-based match finder over a sliding text buffer, used in tests as the model the fast
 * Dictionary must agree with. The constructor reads input into the buffer from offset
 * kDictionarySize and inserts the first position. Advance then moves one byte at a time: it
 * removes the leaf of the slot about to be reused, inserts the new position, and slides the buffer
 * down when the position reaches 2*kDictionarySize. InsertNode leaves the longest match in
 * match_position_ and match_length_. Children are found through hash chains keyed by parent and
 * byte, linked by next and prev_, and unused internal nodes form a free list through next.
 */
#include "reference_dictionary.h"

#include <algorithm>
#include <cstring>

namespace catalogue::lzh {

ReferenceDictionary::ReferenceDictionary(std::string_view input)
    : input_(input),
      text_(kTextSize, 0),
      nodes_(kNodes, Node{kNil, kNil, kNil, 0}),
      prev_(kNodes, kNil),
      child_count_(kRoot + 256, 0),
      heads_(1 << kHashBits, kNil) {
  // Each root stands for one first byte, so it already covers one byte of every string below it.
  for (int root = kRoot; root < kRoot + 256; ++root) nodes_[root].level = 1;
  // Nodes 1 to kDictionarySize-1 are chained into the free list that Split takes internal nodes
  // from.
  for (int node = 1; node < kDictionarySize - 1; ++node) nodes_[node].next = static_cast<uint16_t>(node + 1);
  // The first read leaves kMaxMatch bytes of lookahead past the window, so a full-length match can
  // be compared. remainder_ starts as the count of bytes read.
  remainder_ = Refill(kDictionarySize, kDictionarySize + kMaxMatch);
  InsertNode();
}

int ReferenceDictionary::Refill(int at, int count) {
  // Copies at most count bytes, fewer near the end of input, and returns how many were copied;
  // once input runs out that is 0.
  const size_t n = std::min<size_t>(count, input_.size() - input_used_);
  std::memcpy(&text_[at], input_.data() + input_used_, n);
  input_used_ += n;
  return static_cast<int>(n);
}

// Every byte passes through here; inlining the tree work saves a good part of its cost.
[[gnu::flatten]] void ReferenceDictionary::Advance(int steps) {
  for (; steps > 0; --steps) {
    --remainder_;
    // At the top of the buffer, the upper half and its lookahead move to the bottom and fresh
    // input fills after them. The position drops back by kDictionarySize, so leaf indices stay
    // within kDictionarySize to 2*kDictionarySize-1.
    if (++position_ == 2 * kDictionarySize) {
      std::memmove(&text_[0], &text_[kDictionarySize], kDictionarySize + kMaxMatch);
      remainder_ += Refill(kDictionarySize + kMaxMatch, kDictionarySize);
      position_ = kDictionarySize;
    }
    // The leaf at the new position still describes text from kDictionarySize bytes earlier, and it
    // must leave the tree before the slot is reused.
    DeleteNode();
    InsertNode();
  }
}

int ReferenceDictionary::Child(int node, uint8_t byte) {
  // A chain can hold children of other parents that share the hash, so the walk matches by parent.
  // It returns kNil when no child starts with byte.
  int r = heads_[Hash(node, byte) - kHeadBase];
  nodes_[kNil].parent = static_cast<uint16_t>(node);  // sentinel: the walk stops at kNil
  while (nodes_[r].parent != node) r = nodes_[r].next;
  return r;
}

void ReferenceDictionary::MakeChild(int node, uint8_t byte, int child) {
  const int h = Hash(node, byte);
  uint16_t& head = heads_[h - kHeadBase];
  const int t = head;
  head = static_cast<uint16_t>(child);
  nodes_[child].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(child);
  // The first entry of a chain stores the hash value itself in prev_, not a node index.
  prev_[child] = static_cast<uint16_t>(h);
  nodes_[child].parent = static_cast<uint16_t>(node);
  ++child_count_[node];
}

// Puts a new internal node of the current match length above old_node.
void ReferenceDictionary::Split(int old_node) {
  // Takes the new internal node from the head of the free list.
  const int node = free_node_;
  free_node_ = nodes_[node].next;
  child_count_[node] = 0;
  // The new node takes old_node's place in old_node's chain, and old_node is then hung below it.
  int t = prev_[old_node];
  prev_[node] = static_cast<uint16_t>(t);
  NextOf(t) = static_cast<uint16_t>(node);
  t = nodes_[old_node].next;
  nodes_[node].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(node);
  nodes_[node].parent = nodes_[old_node].parent;
  nodes_[node].level = static_cast<uint8_t>(match_length_);
  nodes_[node].position = static_cast<uint16_t>(position_);
  // The two children are keyed by the first byte where the old match and the current text differ,
  // at offset match_length_.
  MakeChild(node, text_[match_position_ + match_length_], old_node);
  MakeChild(node, text_[position_ + match_length_], position_);
}

// One long function on purpose: it follows ar002's insertion step for step.
void ReferenceDictionary::InsertNode() {  // NOLINT(readability-function-cognitive-complexity)
  int q, r;
  if (match_length_ >= 4) {
    // The previous match, one byte shorter, is known to continue here: start from its leaf.
    --match_length_;
    r = (match_position_ + 1) | kDictionarySize;
    while ((q = nodes_[r].parent) == kNil) r = nodes_[r].next;
    // Climbs to the deepest ancestor that is shallower than the new, one-shorter match length.
    while (nodes_[q].level >= match_length_) {
      r = q;
      q = nodes_[q].parent;
    }
    int t = q;
    // Flagged ancestors take the current position directly. The first unflagged internal node gets
    // the position with the flag set, which defers updates above it.
    while (nodes_[t].position & kPercolateFlag) {
      nodes_[t].position = static_cast<uint16_t>(position_);
      t = nodes_[t].parent;
    }
    if (t < kDictionarySize) nodes_[t].position = static_cast<uint16_t>(position_ | kPercolateFlag);
  } else {
    // With a short or no previous match, the search starts at the root for the first byte and
    // looks for a child by the second. If there is none, the position becomes a new leaf and
    // match_length_ is 1.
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
    // A leaf stands for the whole remaining string, so its depth is taken as kMaxMatch.
    if (r >= kDictionarySize) {
      depth = kMaxMatch;
      match_position_ = r;
    } else {
      depth = nodes_[r].level;
      match_position_ = nodes_[r].position & ~kPercolateFlag;
    }
    // A stored position at or past the current one refers to text from before the last slide, so
    // it is moved back by kDictionarySize.
    if (match_position_ >= position_) match_position_ -= kDictionarySize;
    const uint8_t* here = &text_[position_];
    const uint8_t* there = &text_[match_position_];
    // Compares bytes up to the node's depth. A mismatch means the new string branches inside this
    // edge, so Split places an internal node at the shared length.
    while (match_length_ < depth) {
      if (here[match_length_] != there[match_length_]) {
        Split(r);
        return;
      }
      ++match_length_;
    }
    if (match_length_ >= kMaxMatch) break;
    // Each node passed records the current position, so later matches report the most recent
    // occurrence.
    nodes_[r].position = static_cast<uint16_t>(position_);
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
  prev_[position_] = static_cast<uint16_t>(t);
  NextOf(t) = static_cast<uint16_t>(position_);
  t = nodes_[r].next;
  nodes_[position_].next = static_cast<uint16_t>(t);
  prev_[t] = static_cast<uint16_t>(position_);
  nodes_[position_].parent = static_cast<uint16_t>(q);
  // The old leaf leaves the tree but keeps a next link to its replacement, which the
  // four-or-longer path of InsertNode follows.
  nodes_[r].parent = kNil;
  nodes_[r].next = static_cast<uint16_t>(position_);
}

// Removes the leaf of the position that is about to be overwritten, and its parent when that
// is left with a single child.
void ReferenceDictionary::DeleteNode() {
  // A leaf that was never inserted, or was already replaced by a full-length match, has nothing to
  // remove.
  if (nodes_[position_].parent == kNil) return;
  int r = prev_[position_];
  int s = nodes_[position_].next;
  NextOf(r) = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(r);
  r = nodes_[position_].parent;
  nodes_[position_].parent = kNil;
  // Roots and leaves are never removed, and an internal node with two or more children left stays.
  if (r >= kDictionarySize || --child_count_[r] > 1) return;

  // Before r goes, the most recent position among r and its flagged ancestors is written up that
  // path. The first unflagged internal node above is then flagged.
  int t = nodes_[r].position & ~kPercolateFlag;
  if (t >= position_) t -= kDictionarySize;
  s = t;
  int q = nodes_[r].parent;
  int u;
  while ((u = nodes_[q].position) & kPercolateFlag) {
    u &= ~kPercolateFlag;
    if (u >= position_) u -= kDictionarySize;
    if (u > s) s = u;
    nodes_[q].position = static_cast<uint16_t>(s | kDictionarySize);
    q = nodes_[q].parent;
  }
  if (q < kDictionarySize) {
    if (u >= position_) u -= kDictionarySize;
    if (u > s) s = u;
    nodes_[q].position = static_cast<uint16_t>(s | kDictionarySize | kPercolateFlag);
  }

  // The single remaining child is found by the byte just past r's level. It is spliced into r's
  // place in r's chain under r's parent, and r returns to the free list.
  s = Child(r, text_[t + nodes_[r].level]);
  t = prev_[s];
  const int v = nodes_[s].next;
  NextOf(t) = static_cast<uint16_t>(v);
  prev_[v] = static_cast<uint16_t>(t);
  t = prev_[r];
  NextOf(t) = static_cast<uint16_t>(s);
  prev_[s] = static_cast<uint16_t>(t);
  t = nodes_[r].next;
  prev_[t] = static_cast<uint16_t>(s);
  nodes_[s].next = static_cast<uint16_t>(t);
  nodes_[s].parent = nodes_[r].parent;
  nodes_[r].parent = kNil;
  nodes_[r].next = static_cast<uint16_t>(free_node_);
  free_node_ = r;
}

}  // namespace catalogue::lzh
