/*
 * Tests TExpressionParser on expression texts evaluated against the global scope of a prepared
 * TCLineParser program. It covers numeric evaluation with its precedence and operator words,
 * failures for results with no real value, and text operands that are reported by error code. It
 * also covers checked, conditional, typed and text-only evaluation. The fixture declares x = 4, s
 * = t = "abc", u = "abd" and an int array a with a[2] = 9, then clears the error list so that only
 * the test's own reports remain.
 */
#include "engine/expression_parser.h"

#include <gtest/gtest.h>

#include "common/failure.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"

namespace engine {
namespace {

class ExpressionTest : public ::testing::Test {
 protected:
  // parser is declared after program, so program is constructed first and its context exists when
  // parser takes it.
  ExpressionTest() : parser(program.Context()) {
    SetErrorHook([this](int code, const std::string&, const std::string&) { errors.push_back(code); });
    SetScriptDiagnostics(true);
    program.Prepare();
    TVarHandler& global = program.Context().GlobalScope();
    global.Declare("x", kInt);
    global.SetInt("x", 4);
    global.Declare("s", kString);
    global.SetString("s", "abc");
    global.Declare("t", kString);
    global.SetString("t", "abc");
    global.Declare("u", kString);
    global.SetString("u", "abd");
    // A bound of 3 makes four elements, 0 to 3.
    global.Declare("a[3]", kInt);
    global.SetInt("a[2]", 9);
    errors.clear();
  }
  ~ExpressionTest() override {
    SetErrorHook(nullptr);
    SetScriptDiagnostics(false);
  }

  TCLineParser program;
  TExpressionParser parser;
  std::vector<int> errors;
};

// The same '|' substitution that Text performs, with the separator written out.
std::string ArrayText(std::string text) {
  for (char& c : text) {
    if (c == '|') c = '\x01';
  }
  return text;
}

struct NumericCase {
  const char* text;
  long double value;
  friend void PrintTo(const NumericCase& c, std::ostream* out) { *out << c.text; }
};

class Numeric : public ExpressionTest, public ::testing::WithParamInterface<NumericCase> {};

// The expected values show the order of evaluation. "2^3^2" goes left to right, as (2^3)^2 = 64.
// "1<2+1" is (1<2)+1 = 2 because the comparison binds tighter than '+'. "x*a[x-2]" is 4 * a[2] =
// 36. Division by zero gives 0.
TEST_P(Numeric, Evaluates) {
  EXPECT_EQ(parser.Evaluate(GetParam().text), GetParam().value) << GetParam().text;
  EXPECT_TRUE(errors.empty());
}

// Three levels, each strictly left to right; comparisons, logic and power bind tightest.
INSTANTIATE_TEST_SUITE_P(
    Precedence, Numeric,
    ::testing::Values(NumericCase{"1+2*3", 7}, NumericCase{"2*3+1", 7}, NumericCase{"7/2", 3.5},
                      NumericCase{"5/0", 0}, NumericCase{"1-5/0", 1}, NumericCase{"2^3", 8},
                      NumericCase{"2^3^2", 64}, NumericCase{"2*3^2", 18}, NumericCase{"3^2*2", 18},
                      NumericCase{"1<2+1", 2}, NumericCase{"(1<2)+1", 2}, NumericCase{"1<(2+1)", 1},
                      NumericCase{"2*3<7*2", 4}, NumericCase{"-5", -5}, NumericCase{"2*-3", -3},
                      NumericCase{"2*(0-3)", -6}, NumericCase{"x==-1", -1}, NumericCase{"x==(0-4)", 0},
                      NumericCase{"x*a[x-2]", 36}, NumericCase{"", 0}, NumericCase{"x", 4},
                      NumericCase{"12.5", 12.5}, NumericCase{"true+1", 2}));

// Logic operands are rounded half to even first: "2.5 and 3" becomes 2 and 3 = 2, and "3.5 and 7"
// becomes 4 and 7 = 4. The symbols || and && give the same results as or and and.
INSTANTIATE_TEST_SUITE_P(
    Operators, Numeric,
    ::testing::Values(NumericCase{"1 and 3", 1}, NumericCase{"2 and 1", 0}, NumericCase{"6 or 1", 7},
                      NumericCase{"5 xor 1", 4}, NumericCase{"1 shl 4", 16}, NumericCase{"16 shr 2", 4},
                      NumericCase{"7%2", 1}, NumericCase{"2.5 and 3", 2}, NumericCase{"3.5 and 7", 4},
                      NumericCase{"6||1", 7}, NumericCase{"3&&1", 1}, NumericCase{"5#1", 4},
                      NumericCase{"1<>2", 1}, NumericCase{"1!=1", 0}, NumericCase{"2<=2", 1},
                      NumericCase{"2!2", 1}, NumericCase{"3>=4", 0}, NumericCase{"1:1", 0},
                      NumericCase{"(1<2) and (3<4)", 1}, NumericCase{"1 shl 64", 0},
                      NumericCase{"1 shl 127", 0}, NumericCase{"1 shl (0-1)", 2147483648.0L},
                      NumericCase{"1 shl 200", 256}, NumericCase{"(0-1) shr 60", 15}, NumericCase{"0^0", 1},
                      NumericCase{"(0-2)^2", 4}));

TEST_F(ExpressionTest, ArithmeticWithoutRealResultIsARunTimeFailure) {
  // A negative base with a fractional exponent, 0 raised to a negative power, an operand past 64
  // bits and a lone "." all throw rather than give 0.
  for (const char* text : {"(0-2)^0.5", "0^(0-1)", "10000000000000000000 and 1",
                           "1 shl 100000000000000000000", "(0-1)^(1/3)", "."}) {
    EXPECT_THROW(parser.Evaluate(text), common::Failure) << text;
  }
}

TEST_F(ExpressionTest, TextOperandsCountAsZeroAndAreReported) {
  EXPECT_EQ(parser.Evaluate("s+1"), 1);
  EXPECT_EQ(parser.Evaluate("nosuch+a"), 0);
  EXPECT_EQ(parser.Evaluate("nosuchfunction(1)"), 0);
  // The three evaluations report these five codes together, in order.
  EXPECT_EQ(errors, (std::vector<int>{11, 21, 21, 19, 48}));
}

// EvaluateChecked returns 0 and puts the first error code into its out parameter without calling
// the hook. On success it sets the code back to 0.
TEST_F(ExpressionTest, CheckedEvaluationStopsSilentlyAtTheFirstError) {
  int code = 0;
  EXPECT_EQ(parser.EvaluateChecked("1+s+nosuch", code), 0);
  EXPECT_EQ(code, 11);
  EXPECT_EQ(parser.EvaluateChecked("1+2", code), 3);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(errors.empty());
}

// Numeric truth needs exactly ±1, so "2" and "0.5" are false. When the operands are texts, =, ==,
// != and <> compare them as texts.
TEST_F(ExpressionTest, ConditionsNeedExactlyOneOrFallBackToTexts) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true},     {"0-1", true},  {"2", false},    {"0.5", false},   {"1.0000001", false},
      {"x==4", true},  {"s==t", true}, {"s=t", true},   {"s!=t", false},  {"s<>u", true},
      {"s==u", false}, {"s", false},   {"x==s", false}, {"s==abc", false}};
  for (const auto& [text, truth] : cases) EXPECT_EQ(parser.EvaluateCondition(text), truth) << text;
}

// A number comes back as kFloat, joined texts as kString, and a text comparison as kBool.
TEST_F(ExpressionTest, AnyEvaluationGivesNumbersTextsOrTextEquality) {
  TResultHandler number = parser.EvaluateAny("x*2");
  EXPECT_EQ(number.kind, kFloat);
  EXPECT_EQ(number.floatValue, 8);
  TResultHandler text = parser.EvaluateAny("s+u");
  EXPECT_EQ(text.kind, kString);
  EXPECT_EQ(text.stringValue, "abcabd");
  EXPECT_EQ(parser.EvaluateAny("s=t").kind, kBool);
  EXPECT_TRUE(parser.EvaluateAny("s=t").boolValue);
  EXPECT_FALSE(parser.EvaluateAny("s=u").boolValue);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ExpressionTest, TextExpressionsJoinTextsOnly) {
  // A number literal contributes nothing, so "s+5+u" gives "abcabd". A numeric variable
  // contributes its value as text, the whole array a contributes its array text "1|4|||9||", and
  // true contributes "true".
  EXPECT_EQ(parser.EvaluateText("s+5+u"), "abcabd");
  EXPECT_EQ(parser.EvaluateText("s+x+a+a[2]+true"), "abc4" + ArrayText("1|4|||9||") + "9true");
  EXPECT_EQ(parser.EvaluateText("(s)+s"), "abc");
  EXPECT_TRUE(errors.empty());
  // An unknown name is skipped and reported with code 8.
  EXPECT_EQ(parser.EvaluateText("nosuch+s"), "abc");
  EXPECT_EQ(errors, std::vector<int>{8});
}

}  // namespace
}  // namespace engine
