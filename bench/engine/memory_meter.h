#pragma once

#include <cstddef>

// Counts the bytes this process holds through operator new, and the most it held.
namespace memory_meter {

std::size_t Current();
// Starts a new peak from what is held now.
void ResetPeak();
std::size_t Peak();

}  // namespace memory_meter
