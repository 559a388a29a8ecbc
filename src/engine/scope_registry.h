#pragma once

#include <cstdint>

// Serial numbers of the scopes alive in the process, so that a reference into a scope that has
// ended can be told from a live one.
namespace kivo {

std::uint64_t RegisterScope();
void UnregisterScope(std::uint64_t serial);
// Serial 0 (host storage) is always live.
bool IsScopeLive(std::uint64_t serial);

}  // namespace kivo
