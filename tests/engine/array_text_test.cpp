/*
 * Tests array texts, which hold a dimension count, the dimension sizes and then the element
 * fields, each ended by kArraySeparator. Text lets the expected texts write that separator as '|'.
 * ArrayCreate builds the texts, and ArraySet and ArrayGet address elements in them. Refused or
 * damaged texts must read empty and stay unchanged. The fixture records every reported error code
 * through the error hook and turns script diagnostics on, then resets both in its destructor so
 * later tests start clean.
 */
#include "engine/array_text.h"

#include <gtest/gtest.h>

#include "engine/messages.h"

#include "array_texts.h"

namespace engine {
namespace {

class ArrayTextTest : public ::testing::Test {
 protected:
  ArrayTextTest() {
    SetErrorHook([this](int code, const std::string&, const std::string&) { errors.push_back(code); });
    SetScriptDiagnostics(true);
  }
  ~ArrayTextTest() override {
    SetErrorHook(nullptr);
    SetScriptDiagnostics(false);
  }
  std::vector<int> errors;
};

TEST_F(ArrayTextTest, CreateMakesHeaderAndEmptyElements) {
  // A bound of 2 gives a size of 3: the header "1|3|" is followed by three empty elements, each
  // ended by its own separator.
  EXPECT_EQ(ArrayCreate({2}), Text("1|3||||"));
  // Bounds 1 and 2 give sizes 2 and 3, so there are 2 * 3 = 6 empty elements after the header.
  EXPECT_EQ(ArrayCreate({1, 2}), Text("2|2|3|") + std::string(6, kArraySeparator));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ArrayTextTest, CreateRefusesNoDimensionsAndTooManyElements) {
  EXPECT_EQ(ArrayCreate({}), Text("0||"));
  EXPECT_EQ(errors, std::vector<int>{39});
  errors.clear();
  // 100001 * 100001 elements is too many, so only the dimension count is kept. 101 dimensions are
  // refused the same way, and each refusal reports code 35.
  EXPECT_EQ(ArrayCreate({100000, 100000}), Text("2||"));
  EXPECT_EQ(ArrayCreate(std::vector<std::int64_t>(101, 0)), Text("101||"));
  EXPECT_EQ(errors, (std::vector<int>{35, 35}));
}

TEST_F(ArrayTextTest, FirstSubscriptVariesFastest) {
  std::string m = ArrayCreate({1, 2});  // sizes 2 and 3
  ArraySet(m, "a", {1, 0});
  ArraySet(m, "b", {0, 1});
  // The position is s0 + 2 * s1 for sizes 2 and 3. {1,0} gives element 1 and {0,1} gives element
  // 2, so the elements read "", "a", "b", "", "", "".
  EXPECT_EQ(m, Text("2|2|3||a|b||||"));
  EXPECT_EQ(ArrayGet(m, {1, 0}), "a");
  // Beyond its own dimension a subscript reaches into the next row.
  EXPECT_EQ(ArrayGet(m, {2, 0}), "b");
  // Missing subscripts count as 0, extra ones are ignored.
  EXPECT_EQ(ArrayGet(m, {1}), "a");
  EXPECT_EQ(ArrayGet(m, {1, 0, 7}), "a");
}

TEST_F(ArrayTextTest, PositionsBeyondTheElementsReadEmptyAndWriteNothing) {
  std::string a = ArrayCreate({2});
  // Subscript 3 is past the three elements 0..2.
  ArraySet(a, "x", {3});
  EXPECT_EQ(a, ArrayCreate({2}));
  EXPECT_EQ(ArrayGet(a, {3}), "");
  // A subscript near 2^62 must not wrap around into a valid position.
  EXPECT_EQ(ArrayGet(a, {std::int64_t{1} << 62}), "");
  ArraySet(a, "x", {std::int64_t{1} << 62});
  EXPECT_EQ(a, ArrayCreate({2}));
}

TEST_F(ArrayTextTest, DamagedTextsNeverReadOutside) {
  for (const char* damaged :
       {"", "abc", "1|", "1|5|a|", "3|2|", "1|99999999999999999999|x|", "2|4294967296|4294967296|"}) {
    std::string text = Text(damaged);
    const std::string before = text;
    EXPECT_EQ(ArrayGet(text, {1, 1}), "") << damaged;
    ArraySet(text, "z", {1, 1});
    EXPECT_EQ(text, before) << damaged;
  }
}

TEST_F(ArrayTextTest, SplitFirstAndFieldAtReadHeaders) {
  std::string text = Text("2|3|4|");
  // If the separator is not found, the test expects an empty result and the whole text used up.
  EXPECT_EQ(SplitFirst(text, "|"), "");  // '|' is not the separator
  EXPECT_EQ(text, "");
  text = Text("2|3|4|");
  EXPECT_EQ(SplitFirst(text, Text("|")), "2");
  EXPECT_EQ(text, Text("3|4|"));
  // Fields count from 0 in "3|4|", so field 1 is "4". Field 2 lies past the last separator and
  // reads empty, as does any negative index.
  EXPECT_EQ(FieldAt(text, 1, kArraySeparator), "4");
  EXPECT_EQ(FieldAt(text, 2, kArraySeparator), "");
  EXPECT_EQ(FieldAt(text, 5, kArraySeparator), "");
  EXPECT_EQ(FieldAt("a,b", -1, ','), "");
}

}  // namespace
}  // namespace engine
