#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where the names of a scope chain stand: for each bucket of name hashes, the chain positions of
// the scopes holding a name of that bucket, one per entry, lowest first. A lookup visits those
// positions only, so deep recursion costs no walk down the whole chain for every name.
namespace engine {

class NameIndex {
 public:
  // Scopes come and go at the top of the chain: adding and removing are cheapest there.
  void Add(std::uint32_t hash, int position);
  void Remove(std::uint32_t hash, int position);
  const std::vector<int>& Positions(std::uint32_t hash) const { return positions_[hash % kBuckets]; }

 private:
  static constexpr std::size_t kBuckets = 256;
  std::array<std::vector<int>, kBuckets> positions_;
};

}  // namespace engine
