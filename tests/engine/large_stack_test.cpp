/*
 * Checks that RunOnLargeStack runs its callable on a stack with an inaccessible guard mapping
 * directly below it, so that an overrun faults at once. It reads the Linux /proc/self/maps table
 * to find the mapping that holds a frame address taken inside the callable, then the mapping that
 * ends exactly where that one starts. That lower mapping must have no permissions ("---p") and
 * span at least one 4096-byte page.
 */
#include "engine/large_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::string permissions;
};

// Returns the first line whose range satisfies matches, or a default Mapping with start 0 if none
// does; the ASSERT below relies on that 0.
Mapping MappingWhere(bool (*matches)(const Mapping&, std::uintptr_t), std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    Mapping mapping;
    char dash = 0;
    std::istringstream fields(line);
    // dash takes up the '-' between the two hex addresses.
    fields >> std::hex >> mapping.start >> dash >> mapping.end >> mapping.permissions;
    if (matches(mapping, address)) return mapping;
  }
  return {};
}

// An overrun of the script stack must fault at once, not write over the mapping below it.
TEST(LargeStack, LiesAboveAnInaccessibleGuard) {
  std::uintptr_t frame = 0;
  // __builtin_frame_address(0) is the frame of the lambda, so the address lies on the large stack.
  RunOnLargeStack([&] { frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)); });
  const Mapping stack =
      MappingWhere([](const Mapping& m, std::uintptr_t at) { return m.start <= at && at < m.end; }, frame);
  ASSERT_NE(stack.start, 0u);
  const Mapping below =
      MappingWhere([](const Mapping& m, std::uintptr_t at) { return m.end == at; }, stack.start);
  EXPECT_EQ(below.permissions, "---p");
  EXPECT_GE(below.end - below.start, 4096u);
}

}  // namespace
}  // namespace engine
