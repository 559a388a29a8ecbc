#include "catalogue/lzh/dictionary.h"

#include <algorithm>
#include <cstring>

namespace catalogue::lzh {

Dictionary::Dictionary(std::string_view input) : input_(input) {
  for (int root = kRoot; root < kRoot + 256; ++root) nodes_[root].level = 1;
  prev_.fill(LinkOfNode(kNil));  // links of nodes not yet chained name a field nothing reads
  for (int node = 1; node < kDictionarySize - 1; ++node) nodes_[node].next = static_cast<uint16_t>(node + 1);
  remainder_ = Refill(kDictionarySize, kDictionarySize + kMaxMatch);
  InsertNode();
}

int Dictionary::Refill(int at, int count) {
  const size_t n = std::min<size_t>(count, input_.size() - input_used_);
  std::memcpy(&text_[at], input_.data() + input_used_, n);
  input_used_ += n;
  return static_cast<int>(n);
}

// Every byte passes through here; inlining the tree work saves a good part of its cost.
[[gnu::flatten]] void Dictionary::Advance(int steps) {
  for (; steps > 0; --steps) {
    --remainder_;
    if (++position_ == 2 * kDictionarySize) {
      std::memmove(&text_[0], &text_[kDictionarySize], kDictionarySize + kMaxMatch);
      remainder_ += Refill(kDictionarySize + kMaxMatch, kDictionarySize);
      position_ = kDictionarySize;
    }
    DeleteNode();
    InsertNode();
  }
}

int Dictionary::Child(int node, uint8_t byte) {
  int r = heads_[Hash(node, byte)];
  nodes_[kNil].parent = static_cast<uint16_t>(node);  // sentinel: the walk stops at kNil
  while (nodes_[r].parent != node) r = nodes_[r].next;
  return r;
}

void Dictionary::MakeChild(int node, uint8_t byte, int child) {
  const int h = Hash(node, byte);
  uint16_t& head = heads_[h];
  const int t = head;
  head = static_cast<uint16_t>(child);
  nodes_[child].next = static_cast<uint16_t>(t);
  prev_[t] = LinkOfNode(child);
  prev_[child] = LinkOfHead(h);
  nodes_[child].parent = static_cast<uint16_t>(node);
  ++child_count_[node];
}

// Puts a new internal node of the current match length above old_node.
void Dictionary::Split(int old_node) {
  const int node = free_node_;
  free_node_ = nodes_[node].next;
  child_count_[node] = 0;
  const uint32_t link = prev_[old_node];
  prev_[node] = link;
  NextOf(link) = static_cast<uint16_t>(node);
  const int t = nodes_[old_node].next;
  nodes_[node].next = static_cast<uint16_t>(t);
  prev_[t] = LinkOfNode(node);
  nodes_[node].parent = nodes_[old_node].parent;
  nodes_[node].level = static_cast<uint8_t>(match_length_);
  nodes_[node].position = static_cast<uint16_t>(position_);
  MakeChild(node, text_[match_position_ + match_length_], old_node);
  MakeChild(node, text_[position_ + match_length_], position_);
}

// One step of the walk up that hands the new position to the nodes flagged as waiting for it,
// as selects: whether a node is flagged is no better than a coin toss. A flagged node takes the
// position and its parent is next; any other stays, and its write lands on the nil node.
int Dictionary::PercolateStep(int node) {
  const int flagged = FlagMask(node);
  nodes_[node & flagged].position = static_cast<uint16_t>(position_);
  return Select(flagged, nodes_[node].parent, node);
}

void Dictionary::InsertNode() {
  int q, r;
  if (match_length_ >= 4) {
    // The previous match, one byte shorter, is known to continue here: start from its leaf.
    --match_length_;
    r = (match_position_ + 1) | kDictionarySize;
    while ((q = nodes_[r].parent) == kNil) r = nodes_[r].next;
    while (nodes_[q].level >= match_length_) {
      r = q;
      q = nodes_[q].parent;
    }
    int t = PercolateStep(PercolateStep(q));  // most walks end within two steps
    while (nodes_[t].position & kPercolateFlag) {
      nodes_[t].position = static_cast<uint16_t>(position_);
      t = nodes_[t].parent;
    }
    nodes_[NodeOrNil(t)].position = static_cast<uint16_t>(position_ | kPercolateFlag);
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
      depth = nodes_[r].level;
      match_position_ = nodes_[r].position & ~kPercolateFlag;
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
    if (match_length_ >= kMaxMatch) break;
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
  const uint32_t link = prev_[r];
  prev_[position_] = link;
  NextOf(link) = static_cast<uint16_t>(position_);
  const int t = nodes_[r].next;
  nodes_[position_].next = static_cast<uint16_t>(t);
  prev_[t] = LinkOfNode(position_);
  nodes_[position_].parent = static_cast<uint16_t>(q);
  nodes_[r].parent = kNil;
  nodes_[r].next = static_cast<uint16_t>(position_);
}

// Removes the leaf of the position that is about to be overwritten, and its parent when that
// is left with a single child.
void Dictionary::DeleteNode() {
  if (nodes_[position_].parent == kNil) return;
  int s = nodes_[position_].next;
  NextOf(prev_[position_]) = static_cast<uint16_t>(s);
  prev_[s] = prev_[position_];
  int r = nodes_[position_].parent;
  nodes_[position_].parent = kNil;
  if (r >= kDictionarySize || --child_count_[r] > 1) return;

  int t = nodes_[r].position & ~kPercolateFlag;
  if (t >= position_) t -= kDictionarySize;
  s = t;
  int q = nodes_[r].parent;
  {
    // The first step as selects, like PercolateStep.
    const int flagged = FlagMask(q);
    int w = nodes_[q].position & ~kPercolateFlag;
    if (w >= position_) w -= kDictionarySize;
    s = Select(flagged, std::max(s, w), s);
    nodes_[q & flagged].position = static_cast<uint16_t>(s | kDictionarySize);
    q = Select(flagged, nodes_[q].parent, q);
  }
  int u;
  while ((u = nodes_[q].position) & kPercolateFlag) {
    u &= ~kPercolateFlag;
    if (u >= position_) u -= kDictionarySize;
    if (u > s) s = u;
    nodes_[q].position = static_cast<uint16_t>(s | kDictionarySize);
    q = nodes_[q].parent;
  }
  if (u >= position_) u -= kDictionarySize;
  if (u > s) s = u;
  nodes_[NodeOrNil(q)].position = static_cast<uint16_t>(s | kDictionarySize | kPercolateFlag);

  s = Child(r, text_[t + nodes_[r].level]);
  const int v = nodes_[s].next;
  NextOf(prev_[s]) = static_cast<uint16_t>(v);
  prev_[v] = prev_[s];
  NextOf(prev_[r]) = static_cast<uint16_t>(s);
  prev_[s] = prev_[r];
  t = nodes_[r].next;
  prev_[t] = LinkOfNode(s);
  nodes_[s].next = static_cast<uint16_t>(t);
  nodes_[s].parent = nodes_[r].parent;
  nodes_[r].parent = kNil;
  nodes_[r].next = static_cast<uint16_t>(free_node_);
  free_node_ = r;
}

}  // namespace catalogue::lzh
