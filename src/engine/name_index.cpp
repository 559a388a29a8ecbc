/*
 * Keeps each bucket's positions sorted with repeats allowed: Add inserts after any equal
 * positions, and Remove erases the last equal one, or nothing if absent.
 */
#include "engine/name_index.h"

#include <algorithm>

namespace engine {

void NameIndex::Add(std::uint32_t hash, int position) {
  std::vector<int>& positions = positions_[hash % kBuckets];
  positions.insert(std::upper_bound(positions.begin(), positions.end(), position), position);
}

void NameIndex::Remove(std::uint32_t hash, int position) {
  std::vector<int>& positions = positions_[hash % kBuckets];
  const auto found = std::find(positions.rbegin(), positions.rend(), position);
  if (found != positions.rend()) positions.erase(std::next(found).base());
}

}  // namespace engine
