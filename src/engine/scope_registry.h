#pragma once

#include <cstdint>
#include <vector>

// Serial numbers of the scopes alive in the process, so that a reference into a scope that has
// ended can be told from a live one.
namespace engine {

std::uint64_t RegisterScope();
void UnregisterScope(std::uint64_t serial);
// Serial 0 (host storage) is always live.
inline bool IsScopeLive(std::uint64_t serial);

namespace scope_registry {

// A serial is a generation above the number of a place in the table; the place holds the serial
// of the scope that has it, so that a serial whose scope ended no longer matches.
inline constexpr int kPlaceBits = 24;
inline constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;

// Made by the first registration and never destroyed: scopes of programs that outlive main()
// still unregister.
inline std::vector<std::uint64_t>* places = nullptr;

}  // namespace scope_registry

inline bool IsScopeLive(std::uint64_t serial) {
  using namespace scope_registry;
  if (serial == 0) return true;
  const std::uint64_t place = serial & kPlaceMask;
  return places != nullptr && place < places->size() && (*places)[place] == serial;
}

}  // namespace engine
