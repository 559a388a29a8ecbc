/*
 * Tests the conversions between texts and numbers, the rounding to 64- and 32-bit integers, and
 * the truth test IsTrue. Parameterised suites pair each input with its expected output. Other
 * tests separate the inputs that give 0 from those that throw common::Failure: a text that does
 * not look like a number at all gives 0, while a text that looks numeric but is malformed or out
 * of range throws. One test switches the C locale to a decimal comma to check that both directions
 * still use '.'.
 */
#include "engine/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "common/failure.h"

namespace engine {
namespace {

struct IntCase {
  const char* text;
  std::int32_t value;
};

class TextToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTest, ConvertsDigitTextsAndGivesZeroForOthers) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().value);
}

// A leading space is accepted (" 7" gives 7), but a sign '+', a decimal point or trailing letters
// make the text count as no number and give 0.
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntTest,
                         ::testing::Values(IntCase{"-12", -12}, IntCase{"12a", 0}, IntCase{"", 0},
                                           IntCase{"-", 0}, IntCase{" 7", 7},
                                           IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                           IntCase{"1.5", 0}, IntCase{"+3", 0}));

TEST(TextToInt, RejectedDigitTextsAreRunTimeFailures) {
  // These texts are rejected rather than taken as 0: an inner or trailing space, one value past
  // each end of the 32-bit range, and a lone space. The empty text, by contrast, gives 0.
  for (const char* text : {"1 2", "12 ", "2147483648", "-2147483649", " "}) {
    EXPECT_THROW(TextToInt(text), common::Failure) << text;
  }
}

TEST(TextToFloat, ConvertsNumberTextsAndRejectsMalformedOnes) {
  EXPECT_EQ(TextToFloat("1.5e3"), 1500);
  EXPECT_EQ(TextToFloat("abc"), 0);
  EXPECT_EQ(TextToFloat(""), 0);
  EXPECT_EQ(TextToFloat(".5"), 0.5L);
  EXPECT_EQ(TextToFloat("5."), 5);
  EXPECT_EQ(TextToFloat("-2.25"), -2.25L);
  // An exponent too large for long double throws, while a text with no number shape at all, such
  // as "abc", gives 0.
  for (const char* text : {".", "1-2", "1e", "e5", "1..2", "+-1", "1e99999"}) {
    EXPECT_THROW(TextToFloat(text), common::Failure) << text;
  }
}

// Only "true" in any case, or exactly "1", is true; "2" and "yes" are false.
TEST(TextToBool, AcceptsTrueInAnyCaseAndOne) {
  EXPECT_TRUE(TextToBool("TRUE"));
  EXPECT_TRUE(TextToBool("1"));
  EXPECT_FALSE(TextToBool("yes"));
  EXPECT_FALSE(TextToBool("2"));
  EXPECT_FALSE(TextToBool(""));
}

struct FloatTextCase {
  long double value;
  const char* text;
};

class FloatToTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, ShortestFormWithFifteenDigits) {
  EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatToTextTest,
                         ::testing::Values(FloatTextCase{0.1, "0.1"}, FloatTextCase{12, "12"},
                                           FloatTextCase{-3.5, "-3.5"}, FloatTextCase{-0.0, "0"},
                                           FloatTextCase{1.0L / 3, "0.333333333333333"},
                                           FloatTextCase{123456789012345678.0L, "1.23456789012346E17"},
                                           FloatTextCase{1e15L, "1E15"}, FloatTextCase{0.0001L, "0.0001"},
                                           FloatTextCase{0.00001L, "1E-5"}, FloatTextCase{2.0L / 3 * 3, "2"},
                                           FloatTextCase{std::numeric_limits<double>::infinity(), "INF"}));

TEST(FloatToText, UsesPointWhateverTheLocale) {
  // The name setlocale returns may be overwritten by the next setlocale call, so it is copied
  // before switching. If neither locale exists, the locale was never changed.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(FloatToText(2.5), "2.5");
  EXPECT_EQ(TextToFloat("2.5"), 2.5L);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Rounding, HalvesGoToEven) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 0.5 gives 0.
  // 2.4999 still goes down.
  const std::pair<long double, std::int64_t> cases[] = {
      {2.5, 2}, {3.5, 4},    {-2.5, -2}, {0.5, 0},
      {1.5, 2}, {2.4999, 2}, {-0.6, -1}, {1e18, 1000000000000000000}};
  for (const auto& [value, rounded] : cases)
    EXPECT_EQ(RoundToInt64(value), rounded) << static_cast<double>(value);
}

// Values a double does not hold exactly, and ties at the size where a double stops holding halves.
TEST(Rounding, ExtendedValuesAndLargeTiesRoundExactly) {
  // 2.5 + 2^-61 lies just above the tie, so it rounds up to 3. 2^51 - 0.5 is a true tie between
  // the odd 2^51 - 1 and the even 2^51, so it gives 2^51.
  const std::pair<long double, std::int64_t> cases[] = {{2.5L + 0x1p-61L, 3},
                                                        {-2.5L - 0x1p-61L, -3},
                                                        {0x1p51L - 0.5L, std::int64_t{1} << 51},
                                                        {-0x1p51L + 0.5L, -(std::int64_t{1} << 51)},
                                                        {0x1p52L + 1, (std::int64_t{1} << 52) + 1}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt64(value), rounded);
}

TEST(Rounding, BeyondSixtyFourBitsIsARunTimeFailure) {
  // 1e19 is beyond the largest int64, which is about 9.22e18. NaN and infinity have no integer
  // value either.
  EXPECT_THROW(RoundToInt64(1e19L), common::Failure);
  EXPECT_THROW(RoundToInt64(-1e19L), common::Failure);
  EXPECT_THROW(RoundToInt64(std::numeric_limits<long double>::quiet_NaN()), common::Failure);
  EXPECT_THROW(RoundToInt64(std::numeric_limits<long double>::infinity()), common::Failure);
}

TEST(Rounding, Int32KeepsTheLowBits) {
  // Only the low 32 bits are kept: 2^31 wraps to INT32_MIN and 2^32 + 1 gives 1. -1.5 rounds to
  // the even -2 first.
  EXPECT_EQ(RoundToInt32(2147483648.0L), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(RoundToInt32(4294967297.0L), 1);
  EXPECT_EQ(RoundToInt32(-1.5L), -2);
}

// Truth needs exactly +1 or -1; 2, 0.999 and values a hair above 1 are false.
TEST(IsTrue, OnlyPlusOrMinusOne) {
  EXPECT_TRUE(IsTrue(1));
  EXPECT_TRUE(IsTrue(-1));
  EXPECT_FALSE(IsTrue(2));
  EXPECT_FALSE(IsTrue(0.999));
  EXPECT_FALSE(IsTrue(1.0000001L));
  EXPECT_FALSE(IsTrue(0));
}

}  // namespace
}  // namespace engine
