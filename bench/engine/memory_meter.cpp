/*
 * Replaces the plain, array and sized forms of global new and delete so their blocks pass through
 * Take and Give. These add or subtract malloc_usable_size, the block's real size rather than the
 * requested one, from a running count, and raise the peak whenever the count passes it.
 */
#include "memory_meter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace memory_meter {
namespace {

std::size_t current = 0;
std::size_t peak = 0;

void* Take(std::size_t size) {
  // A zero-byte request still gets its own block, since operator new must return a distinct
  // pointer.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  current += malloc_usable_size(block);
  if (current > peak) peak = current;
  return block;
}

void Give(void* block) {
  if (!block) return;
  current -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

std::size_t Current() {
  return current;
}
void ResetPeak() {
  peak = current;
}
std::size_t Peak() {
  return peak;
}

}  // namespace memory_meter

void* operator new(std::size_t size) {
  return memory_meter::Take(size);
}
void* operator new[](std::size_t size) {
  return memory_meter::Take(size);
}
void operator delete(void* block) noexcept {
  memory_meter::Give(block);
}
void operator delete[](void* block) noexcept {
  memory_meter::Give(block);
}
void operator delete(void* block, std::size_t) noexcept {
  memory_meter::Give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  memory_meter::Give(block);
}
