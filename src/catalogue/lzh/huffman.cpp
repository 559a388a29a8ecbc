/*
 * Builds a length-limited Huffman code from symbol frequencies. A heap repeatedly joins the two
 * least frequent nodes, and the order in which leaves leave it is recorded. The tree's depths are
 * counted per length with a cap at 16, and the overfull code space is repaired. Lengths are then
 * handed out from 16 down in that leaving order, and canonical codes are assigned from them. Fewer
 * than two occurring symbols give no tree and leave every length at 0.
 */
#include "catalogue/lzh/huffman.h"

#include <array>

#include "catalogue/lzh/format.h"

namespace catalogue::lzh {
namespace {

// A min-heap on frequency over symbols and joined nodes, 1-based as in ar002; its exact tie
// rules decide which of several equal codes each symbol gets.
class NodeHeap {
 public:
  // heap_[0] is a placeholder, so the children of slot i are 2i and 2i+1.
  explicit NodeHeap(const std::vector<uint32_t>& freq) : freq_(freq) { heap_.push_back(0); }

  void Push(int node) { heap_.push_back(node); }
  int Size() const { return static_cast<int>(heap_.size()) - 1; }
  int Top() const { return heap_[1]; }

  void Heapify() {
    for (int i = Size() / 2; i >= 1; --i) SiftDown(i);
  }
  void ReplaceTop(int node) {
    heap_[1] = node;
    SiftDown(1);
  }
  void PopTop() {
    heap_[1] = heap_.back();
    heap_.pop_back();
    SiftDown(1);
  }

 private:
  // On equal frequencies the left child wins, and the sift stops when the node's frequency equals
  // the smaller child's.
  void SiftDown(int i) {
    const int node = heap_[i];
    const int size = Size();
    for (int child = 2 * i; child <= size; child = 2 * i) {
      if (child < size && freq_[heap_[child]] > freq_[heap_[child + 1]]) ++child;
      if (freq_[node] <= freq_[heap_[child]]) break;
      heap_[i] = heap_[child];
      i = child;
    }
    heap_[i] = node;
  }

  // Joined nodes' frequencies are written into this vector while the heap is in use, so it must
  // not be resized after the heap is made.
  const std::vector<uint32_t>& freq_;
  std::vector<int> heap_;
};

struct Tree {
  int symbols;
  std::vector<int> left, right;

  void CountDepths(int node, int depth, std::array<int, kMaxCodeLength + 1>& per_length) const {
    if (node < symbols) {
      ++per_length[depth < kMaxCodeLength ? depth : kMaxCodeLength];
      return;
    }
    CountDepths(left[node], depth + 1, per_length);
    CountDepths(right[node], depth + 1, per_length);
  }
};

// Depths beyond 16 are cut to 16, then the code space is mended by splitting the longest
// shorter codes, as ar002 does.
std::array<int, kMaxCodeLength + 1> LimitedLengthCounts(const Tree& tree, int root) {
  std::array<int, kMaxCodeLength + 1> per_length{};
  tree.CountDepths(root, 0, per_length);
  uint32_t space = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) space += per_length[len] << (kMaxCodeLength - len);
  // Each pass frees one unit by dropping a 16-bit code. Splitting the longest shorter code into
  // two codes one bit longer keeps the leaf count and uses the same space.
  for (; space > 1u << kMaxCodeLength; --space) {
    --per_length[kMaxCodeLength];
    for (int len = kMaxCodeLength - 1; len > 0; --len) {
      if (per_length[len] != 0) {
        --per_length[len];
        per_length[len + 1] += 2;
        break;
      }
    }
  }
  return per_length;
}

}  // namespace

HuffmanCode MakeHuffmanCode(const std::vector<uint16_t>& frequencies) {
  const int symbols = static_cast<int>(frequencies.size());
  HuffmanCode result;
  result.lengths.assign(symbols, 0);
  result.codes.assign(symbols, 0);

  std::vector<uint32_t> freq(frequencies.begin(), frequencies.end());
  freq.resize(2 * symbols - 1);
  NodeHeap heap(freq);
  for (int s = 0; s < symbols; ++s) {
    result.total += freq[s];
    if (freq[s] != 0) heap.Push(s);
  }
  if (heap.Size() < 2) {
    // With one occurring symbol, the root is that symbol. With none, the root is 0.
    result.root = heap.Size() == 1 ? heap.Top() : 0;
    return result;
  }

  Tree tree{symbols, std::vector<int>(2 * symbols - 1), std::vector<int>(2 * symbols - 1)};
  std::vector<int> leaves_in_leaving_order;
  heap.Heapify();
  int next_node = symbols;
  do {
    const int least = heap.Top();
    // Leaves are recorded as they are joined, so the least frequent come first.
    if (least < symbols) leaves_in_leaving_order.push_back(least);
    heap.PopTop();
    const int second = heap.Top();
    if (second < symbols) leaves_in_leaving_order.push_back(second);
    const int joined = next_node++;
    freq[joined] = freq[least] + freq[second];
    heap.ReplaceTop(joined);
    tree.left[joined] = least;
    tree.right[joined] = second;
  } while (heap.Size() > 1);
  result.root = next_node - 1;

  const auto per_length = LimitedLengthCounts(tree, result.root);
  auto leaf = leaves_in_leaving_order.begin();
  // Counts run from 16 down, so the first leaves recorded get the longest codes.
  for (int len = kMaxCodeLength; len > 0; --len)
    for (int k = 0; k < per_length[len]; ++k) result.lengths[*leaf++] = static_cast<uint8_t>(len);
  // The result is not checked here: the limited counts fill the code space exactly.
  AssignCanonicalCodes(result.lengths, result.codes);
  return result;
}

}  // namespace catalogue::lzh
