/*
 * Checks TextSlot against the plain-text helpers ArrayGet and ArraySet. Each case starts a slot
 * and a string from the same text and applies the same writes to both. After every write, the test
 * compares reads at many subscripts and then the whole text. Further tests cover a write past
 * common::kMaxTextSize, which must throw common::Failure and leave earlier elements readable, and
 * Clear, which must empty both the text and the elements.
 */
#include "engine/text_slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "array_texts.h"
#include "common/failure.h"

namespace engine {
namespace {

// One write, by element or whole text, and the subscripts a read then looks at.
struct Step {
  // One index per dimension. It is left empty for steps that replace the whole text.
  std::vector<std::int64_t> subscripts;
  std::string element;  // written at the subscripts, unless `whole`
  bool whole = false;   // the whole text replaced by `element`
};

struct Case {
  const char* name;
  std::string start;
  std::vector<Step> steps;
};

// After every step the slot shows what ArrayGet and ArraySet show on a plain text: every element
// read, and the whole text.
void ExpectSameAsText(const Case& c) {
  TextSlot slot;
  slot.MutableText() = c.start;
  std::string text = c.start;
  for (const Step& step : c.steps) {
    if (step.whole) {
      slot.MutableText() = step.element;
      text = step.element;
    } else {
      slot.SetElement(step.element, step.subscripts);
      ArraySet(text, step.element, step.subscripts);
    }
    // Subscripts 0 to 13, in one and two dimensions, plus the empty subscript list, reach past
    // every size the cases declare (the largest is 5). This means out-of-range reads are compared
    // as well.
    for (std::int64_t i = 0; i < 14; ++i) {
      for (const std::vector<std::int64_t>& at : {std::vector<std::int64_t>{i}, {i, 1}, {1, i}, {}}) {
        ASSERT_EQ(slot.Element(at), ArrayGet(text, at)) << c.name << " at " << i;
      }
    }
    // The text is compared last, so writes made by element must also show in Text(), not only in
    // later Element reads.
    ASSERT_EQ(slot.Text(), text) << c.name;
  }
}

TEST(TextSlotTest, ElementsReadAndWrittenAsTheTextRulesSay) {
  // The cases cover malformed or zero-padded headers, fewer elements than declared, trailing text,
  // text that is not an array, an element containing the separator, and whole-text replacements
  // between element writes.
  const std::vector<Case> cases = {
      {"one dimension",
       Text("1|4|||||"),
       {{{0}, "7"}, {{3}, "x"}, {{4}, "past"}, {{0}, ""}, {{2}, "long text"}}},
      {"two dimensions, second beyond the first",
       Text("2|2|3|a|b|c|d|e|f|"),
       {{{1, 0}, "B"}, {{0, 1}, "C"}, {{3, 0}, "same as 0,1"}, {{1, 2}, "last"}, {{0, 3}, "past"}}},
      {"header with leading zeros kept", Text("01|003|x|y|z|"), {{{1}, "Y"}}},
      {"fewer elements than the sizes promise", Text("1|5|a|b|c"), {{{1}, "B"}, {{2}, "C"}, {{4}, "no"}}},
      {"text after the last element", Text("1|2|a|b|tail|more"), {{{0}, "A"}, {{1}, "B"}}},
      {"not an array text", "plain words", {{{0}, "x"}, {{}, Text("1|2|p|q|"), true}, {{1}, "Q"}}},
      {"size that does not parse", Text("1|x|a|b|"), {{{0}, "A"}}},
      {"element with a separator shifts the layout",
       Text("1|3|a|b|c|"),
       {{{0}, Text("p|q")}, {{1}, "after"}, {{2}, "end"}, {{0}, "joined"}}},
      {"whole text replaced between elements",
       Text("1|2|a|b|"),
       {{{0}, "x"}, {{}, Text("1|1|m|n|"), true}, {{1}, "N"}, {{}, Text("2|1|1|"), true}, {{0, 0}, "only"}}},
      {"no dimensions", Text("0||"), {{{0}, "x"}}},
  };
  for (const Case& c : cases) ExpectSameAsText(c);
}

TEST(TextSlotTest, GrowingPastTheLongestTextFailsAndKeepsTheElement) {
  TextSlot slot;
  slot.MutableText() = ArrayCreate({1});
  slot.SetElement("kept", {0});
  // Writing kMaxTextSize characters as element 1 pushes the text past the limit. The checks after
  // the throw show that the failed write left element 0 as "kept" and element 1 empty.
  const std::string huge(common::kMaxTextSize, 'x');
  EXPECT_THROW(slot.SetElement(huge, {1}), common::Failure);
  EXPECT_EQ(slot.Element({0}), "kept");
  EXPECT_EQ(slot.Element({1}), "");
}

TEST(TextSlotTest, ClearForgetsTheElements) {
  TextSlot slot;
  slot.MutableText() = ArrayCreate({2});
  slot.SetElement("a", {1});
  slot.Clear();
  EXPECT_EQ(slot.Text(), "");
  EXPECT_EQ(slot.Element({1}), "");
}

}  // namespace
}  // namespace engine
