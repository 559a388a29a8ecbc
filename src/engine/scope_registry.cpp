/*
 * Hands out scope serials from a process-wide table of places, reusing freed places under a new
 * generation.
 */
#include "engine/scope_registry.h"

#include <new>

namespace engine {
namespace {

struct Registry {
  std::vector<std::uint32_t> free;
  std::uint64_t generation = 0;
};

Registry& TheRegistry() {
  // Made on first use and never deleted, together with the places table.
  static Registry* const registry = [] {
    scope_registry::places = new std::vector<std::uint64_t>();
    return new Registry();
  }();
  return *registry;
}

}  // namespace

std::uint64_t RegisterScope() {
  using namespace scope_registry;
  Registry& registry = TheRegistry();
  std::uint64_t place = 0;
  if (!registry.free.empty()) {
    place = registry.free.back();
    registry.free.pop_back();
  } else {
    // At most 2^24 places; beyond that, registration fails as out of memory.
    if (places->size() > kPlaceMask) throw std::bad_alloc();
    place = places->size();
    places->push_back(0);
  }
  // The first registration gets generation 1 at place 0, serial 16777216; a serial is never 0, the
  // value kept for host storage.
  const std::uint64_t serial = (++registry.generation << kPlaceBits) | place;
  (*places)[place] = serial;
  return serial;
}

void UnregisterScope(std::uint64_t serial) {
  using namespace scope_registry;
  Registry& registry = TheRegistry();
  const std::uint64_t place = serial & kPlaceMask;
  // A serial that no longer owns its place is ignored, so unregistering twice frees the place only
  // once.
  if (place >= places->size() || (*places)[place] != serial) return;
  (*places)[place] = 0;
  registry.free.push_back(static_cast<std::uint32_t>(place));
}

}  // namespace engine
