#include "engine/scope_registry.h"

#include <unordered_set>

namespace kivo {
namespace {

struct Registry {
  std::uint64_t next = 1;
  std::unordered_set<std::uint64_t> live;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::uint64_t RegisterScope() {
  Registry& registry = TheRegistry();
  const std::uint64_t serial = registry.next++;
  registry.live.insert(serial);
  return serial;
}

void UnregisterScope(std::uint64_t serial) {
  TheRegistry().live.erase(serial);
}

bool IsScopeLive(std::uint64_t serial) {
  return serial == 0 || TheRegistry().live.count(serial) != 0;
}

}  // namespace kivo
