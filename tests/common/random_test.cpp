/*
 * Pins the generator's exact sequence: each draw first steps the 32-bit state, from 0 to 1 to
 * 134775814, then returns range times state shifted right by 32. The fixture resets the seed to 0
 * around each test, so results don't depend on test order.
 */
#include "common/random.h"

#include <gtest/gtest.h>

namespace common {
namespace {

class RandomTest : public testing::Test {
 protected:
  void SetUp() override { SetRandomSeed(0); }
  void TearDown() override { SetRandomSeed(0); }
};

TEST_F(RandomTest, FirstDrawFromZeroStateIsState1) {
  EXPECT_EQ(Random(100), 0);
  EXPECT_EQ(RandomSeed(), 1u);
  EXPECT_EQ(Random(100), 3);  // state 134775814: 100 * 134775814 >> 32
  EXPECT_EQ(RandomSeed(), 134775814u);
}

TEST_F(RandomTest, ZeroRangeYieldsZeroAndStillAdvances) {
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandomSeed(), 134775814u);
}

TEST_F(RandomTest, NegativeRangeIsTakenUnsigned) {
  SetRandomSeed(0x80000000u);  // the next state is 0x80000001
  // -1 is taken as 0xFFFFFFFF; multiplied by 0x80000001 and shifted right by 32, it gives
  // 0x80000000, the lowest int32.
  EXPECT_EQ(Random(-1), -2147483647 - 1);
  EXPECT_EQ(RandomSeed(), 0x80000001u);
}

TEST_F(RandomTest, PositiveRangeStaysInside) {
  for (std::int32_t range : {1, 7, 1000, 2147483647}) {
    for (int i = 0; i < 1000; ++i) {
      const std::int32_t value = Random(range);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, range);
    }
  }
}

TEST_F(RandomTest, RandomizeChangesTheSequence) {
  Randomize();
  const std::uint32_t first = RandomSeed();
  Randomize();
  EXPECT_NE(RandomSeed(), first);
}

}  // namespace
}  // namespace common
