/*
 * Pins the edge cases of the text helpers: the 1-based positions of ScanForward and ScanReverse,
 * byte-class checks, trimming, and case changes limited to ASCII.
 */
#include "common/text_ops.h"

#include <gtest/gtest.h>

#include <ostream>

namespace common {
namespace {

struct ScanCase {
  const char* source;
  const char* pattern;
  int start;
  int expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << '"' << c.source << "\" \"" << c.pattern << "\" " << c.start;
}

class ScanForwardTest : public testing::TestWithParam<ScanCase> {};
TEST_P(ScanForwardTest, FindsFirstMatch) {
  const ScanCase& c = GetParam();
  EXPECT_EQ(ScanForward(c.source, c.pattern, c.start), c.expected);
}
// Positions count from 1 and 0 means no match. A negative start stands for its size with case
// ignored, and '?' in the pattern takes any byte. A start past the end, the most negative int, or
// an empty source or pattern gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ScanForwardTest,
                         testing::Values(ScanCase{"abcabc", "bc", 3, 5}, ScanCase{"abcabc", "B?", -1, 2},
                                         ScanCase{"abcabc", "B?", 1, 0}, ScanCase{"abc", "b", 0, 0},
                                         ScanCase{"abc", "abcd", 1, 0}, ScanCase{"abc", "c", 4, 0},
                                         ScanCase{"a?c", "?", 1, 1}, ScanCase{"", "a", 1, 0},
                                         ScanCase{"abc", "", 1, 0}, ScanCase{"abc", "c", -2147483647 - 1, 0},
                                         // Candidates found by their first byte: repeated, in
                                         // either case, or too near the end to match.
                                         ScanCase{"aaab", "ab", 1, 3}, ScanCase{"xAyaz", "az", -1, 4},
                                         ScanCase{"xAZaz", "az", -1, 2}, ScanCase{"bbbAb", "a", -1, 4},
                                         ScanCase{"bbbAb", "a", 1, 0}, ScanCase{"abcab", "abc", 2, 0},
                                         ScanCase{"zZ", "Z", -1, 1}, ScanCase{"zZ", "Z", 1, 2}));

class ScanReverseTest : public testing::TestWithParam<ScanCase> {};
TEST_P(ScanReverseTest, FindsRightmostMatch) {
  const ScanCase& c = GetParam();
  EXPECT_EQ(ScanReverse(c.source, c.pattern, c.start), c.expected);
}
// ScanReverse returns the rightmost match that ends at or before start, with 0 meaning the whole
// text. With start 5, the match at 4 would end at 6, so 1 is found; a start past the end is
// clamped.
INSTANTIATE_TEST_SUITE_P(Cases, ScanReverseTest,
                         testing::Values(ScanCase{"abcabc", "abc", 0, 4}, ScanCase{"abcabc", "abc", 5, 1},
                                         ScanCase{"abcabc", "ABC", -6, 4}, ScanCase{"ab", "abc", 0, 0},
                                         ScanCase{"abc", "a", 99, 1}, ScanCase{"abc", "c", 2, 0}));

TEST(TextOpsTest, CharacterClasses) {
  // Each byte is checked against a set rather than parsed, so -- and a blank pass, a comma fails,
  // and empty text fails.
  EXPECT_TRUE(IsFloatText("1e5"));
  EXPECT_TRUE(IsFloatText("--"));
  EXPECT_TRUE(IsFloatText(" "));
  EXPECT_FALSE(IsFloatText("1,5"));
  EXPECT_FALSE(IsFloatText(""));
  EXPECT_TRUE(IsDigitText("12 34"));
  EXPECT_FALSE(IsDigitText("1.5"));
  EXPECT_FALSE(IsDigitText("-1"));
  EXPECT_FALSE(IsDigitText(""));
}

TEST(TextOpsTest, Trims) {
  EXPECT_EQ(TrimCharLeft("xxabc", 'x'), "abc");
  EXPECT_EQ(TrimCharLeft("xxx", 'x'), "");
  EXPECT_EQ(TrimCharRight("abcxx", 'x'), "abc");
  EXPECT_EQ(TrimCharLeft("  ab", 'x'), "  ab");
  // Bytes up to the blank, control bytes included, are cut from both ends, so text made only of
  // them becomes empty.
  EXPECT_EQ(TrimControl("\t \nab\t \n"), "ab");
  EXPECT_EQ(TrimControl(" \x01 "), "");
}

TEST(TextOpsTest, CaseTouchesAsciiOnly) {
  EXPECT_EQ(UpperCase("az\xe9\xff"), "AZ\xe9\xff");
  EXPECT_EQ(LowerCase("AZ\xc9"), "az\xc9");
  EXPECT_TRUE(SameTextAscii("Hello", "hELLO"));
  EXPECT_FALSE(SameTextAscii("\xe9", "\xc9"));
}

}  // namespace
}  // namespace common
