/*
 * Checks the fixed message table and how ReportError, the error hook, the diagnostics switch and
 * the statement trace work together. The hook hears a report only while diagnostics are on, and
 * the trace empties once it would grow past 2000 characters. These are all set through free
 * functions, so the Reporting fixture's destructor resets the hook, the switch and the trace
 * before the next test runs.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Messages, TableGivesTheFixedTexts) {
  // Codes with no text of their own, including 0, 59, 999 and negative numbers, fall back to
  // "Unknown error.". Texts are compared byte for byte, so any change of wording fails here.
  const std::pair<int, const char*> cases[] = {
      {1, "Characters between function core and declaration."},
      {8, "Undeclared identifier."},
      {26, "Cannot recieve function value or pointer."},
      {31, "Include file doesnt exists."},
      {55,
       "You cannot dimense another variable of string, string[], float[], bool[], int[] or function type. "
       "Limit "
       "of these types is full."},
      {58, "You cannot dimense another variable of float type. Limit of this type is full."},
      {507, "KV_VCL Error - You assigned invalid object as mediaplayer display object."},
      {510, "KV_NetExt Error - Unknown error detected."},
      {1002, "In selected module doesnt exists variable with selected name."},
      {0, "Unknown error."},
      {59, "Unknown error."},
      {999, "Unknown error."},
      {-1, "Unknown error."},
  };
  // Streaming the code names the failing case in the output.
  for (const auto& [code, text] : cases) EXPECT_STREQ(MessageText(code), text) << code;
}

class Reporting : public ::testing::Test {
 protected:
  ~Reporting() override {
    SetErrorHook(nullptr);
    SetScriptDiagnostics(false);
    ClearTrace();
  }
};

TEST_F(Reporting, HookHearsOnlyWhileDiagnosticsAreOn) {
  std::vector<std::pair<int, std::string>> heard;
  SetErrorHook(
      [&](int code, const std::string& message, const std::string&) { heard.emplace_back(code, message); });
  // ReportError returns the text even while nothing is heard, because the hook is only called
  // after SetScriptDiagnostics(true).
  EXPECT_EQ(ReportError(19), "Undeclared function call.");
  EXPECT_TRUE(heard.empty());
  SetScriptDiagnostics(true);
  EXPECT_EQ(ReportError(999), "Unknown error.");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], (std::pair<int, std::string>{999, "Unknown error."}));
}

TEST_F(Reporting, TraceStartsAgainPastTwoThousandCharacters) {
  std::string seen;
  SetErrorHook([&](int, const std::string&, const std::string& trace) { seen = trace; });
  SetScriptDiagnostics(true);
  ClearTrace();
  // Twenty appends of 100 characters fill exactly 2000. The next append empties the trace instead
  // of trimming it, and "y=1" itself is not kept, so after "z=2" the trace reads "z=2\r".
  const std::string statement(99, 'x');  // 100 characters with its CR
  for (int i = 0; i < 20; ++i) AppendTrace(statement);
  EXPECT_EQ(Trace().size(), 2000u);
  AppendTrace("y=1");
  EXPECT_EQ(Trace(), "");
  AppendTrace("z=2");
  ReportError(8);
  EXPECT_EQ(seen, "z=2\r");
}

}  // namespace
}  // namespace engine
