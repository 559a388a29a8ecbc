#pragma once

#include <array>
#include <bitset>
#include <cassert>
#include <memory>

namespace engine {

// Slots 1..Count of one kind, made a chunk at a time as they are first taken, so that a scope holds
// memory only for the kinds it uses. A slot keeps its address while the pool stands.
template <typename T, int Count>
class SlotPool {
 public:
  // The first free slot, taken, holding what it held last; 0 when every slot is taken.
  int Take() {
    for (int i = 0; i < Count; ++i) {
      if (taken_[static_cast<size_t>(i)]) continue;
      taken_[static_cast<size_t>(i)] = true;
      std::unique_ptr<Chunk>& chunk = chunks_[static_cast<size_t>(i / kChunk)];
      if (!chunk) chunk = std::make_unique<Chunk>();
      if (i + 1 > used_) used_ = i + 1;
      return i + 1;
    }
    return 0;
  }
  void Free(int slot) {
    assert(slot >= 1 && slot <= Count);
    taken_[static_cast<size_t>(slot - 1)] = false;
  }
  T& At(int slot) {
    assert(slot >= 1 && slot <= used_);
    return (*chunks_[static_cast<size_t>((slot - 1) / kChunk)])[static_cast<size_t>((slot - 1) % kChunk)];
  }
  // Frees every slot; `release` runs on each slot ever taken.
  template <typename Release>
  void FreeAll(Release release) {
    for (int slot = 1; slot <= used_; ++slot) release(At(slot));
    used_ = 0;
    taken_.reset();
  }

 private:
  static constexpr int kChunk = 10;
  using Chunk = std::array<T, kChunk>;

  std::array<std::unique_ptr<Chunk>, (Count + kChunk - 1) / kChunk> chunks_;
  std::bitset<Count> taken_;
  int used_ = 0;  // one past the highest slot ever taken
};

}  // namespace engine
