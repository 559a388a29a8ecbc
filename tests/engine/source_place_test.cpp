// The place a report names: the file, line and column where the failing statement was written.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/cline_parser.h"
#include "engine/function_call.h"
#include "engine/messages.h"
#include "support/temp_dir.h"
#include "support/test_print.h"

namespace {

using engine::ErrorReport;

// One script and the report it should raise: its code, 1-based line and column, and the
// statement's text.
struct PlaceCase {
  const char* name;
  std::string source;  // exactly as the host gives it
  int code;
  int line;
  int column;
  std::string text;
  bool included = false;  // the place is in inc.kv rather than the main text
};

// Makes gtest print only the case name for a failing parameter, instead of the struct's bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

// An included file written on this system: LF line ends; the fault is on its fourth line. An
// undeclared name read as a number reports 21, one assigned to reports 8.
constexpr char kIncluded[] = "g()\n{\n  int q;\n  q = missing;\n}\n";

// The tuple's second element picks the evaluation mode, so every case runs both compiled and
// plain. The report hook keeps whole reports, not only codes.
class SourcePlaces : public ::testing::TestWithParam<std::tuple<PlaceCase, engine::Evaluation>> {
 protected:
  SourcePlaces() : program(std::get<1>(GetParam())) {
    engine::SetReportHook([this](const ErrorReport& report) { reports.push_back(report); });
    engine::SetScriptDiagnostics(true);
    support::RegisterTestPrint(program.StaticCaller(), output);
    program.StaticCaller().DeclareLibraries();
    // The included file must exist before Run reaches the #include line.
    std::ofstream(include) << kIncluded;
  }
  ~SourcePlaces() override {
    engine::SetErrorHook(nullptr);
    engine::SetScriptDiagnostics(false);
  }

  // dir is declared before include, so its path exists when include is built.
  test_support::TempDir dir;
  const std::string include = (dir.path() / "inc.kv").string();
  engine::TCLineParser program;
  std::string output;
  std::vector<ErrorReport> reports;
};

TEST_P(SourcePlaces, NameTheStatementWhereItWasWritten) {
  const PlaceCase& c = std::get<0>(GetParam());
  std::string source = c.source;
  // Only the first "INC" is replaced by the temporary file's path.
  if (const size_t at = source.find("INC"); at != std::string::npos) source.replace(at, 3, include);
  program.SetSourceName("main.kv");
  program.Run(source);
  // Exactly one report is expected; streaming the first message explains an extra one.
  ASSERT_EQ(reports.size(), 1u) << (reports.empty() ? "" : reports[0].message);
  const ErrorReport& report = reports[0];
  EXPECT_EQ(report.code, c.code);
  EXPECT_EQ(report.message, engine::MessageText(c.code));
  // Included cases name the include's path, all others the name given to SetSourceName.
  EXPECT_EQ(report.place.file, c.included ? include : "main.kv");
  EXPECT_EQ(report.place.line, c.line);
  EXPECT_EQ(report.place.column, c.column);
  EXPECT_EQ(report.place.text, c.text);
}

const PlaceCase kPlaceCases[] = {
    {"InMain", "main()\r\n{\r\n  int a;\r\n  a = b + 1;\r\n}\r\n", 21, 4, 3, "a = b + 1"},
    {"InFunctionCalledFromLoop",
     "f(int i)\r\n{\r\n  int x;\r\n  x = y;\r\n}\r\nmain()\r\n{\r\n  int i;\r\n"
     "  for (i = 0; i < 1; i++) { f(i); }\r\n}\r\n",
     21, 4, 3, "x = y"},
    {"InIncludedFile", "#include \"INC\";\r\nmain()\r\n{\r\n  g();\r\n}\r\n", 21, 4, 3, "q = missing", true},
    {"AfterBlockComment", "/* one\r\ntwo\r\nthree */ main()\r\n{\r\n  /* x\r\n  y */ z = 1;\r\n}\r\n", 8, 6,
     8, "z = 1"},
    {"AfterStringWithSlashes", "main()\r\n{\r\n  string s;\r\n  s = \"a // b\"; n = 2;\r\n}\r\n", 8, 4, 17,
     "n = 2"},
    {"StatementWithStringWithSlashes", "main()\r\n{\r\n  q = \"x // y\";\r\n}\r\n", 8, 3, 3,
     "q = \"x // y\""},
    {"LoneCrLineEnds", "main()\r{\r  int a;\r\r  a = nothing;\r}\r", 21, 5, 3, "a = nothing"},
    {"LfLineEnds", "main()\n{\n  nofunction(1);\n}\n", 19, 3, 3, "nofunction(1)"},
    {"InsideLoopBody",
     "main()\r\n{\r\n  int i;\r\n  while (i < 1)\r\n  {\r\n    i = i + 1;\r\n    w = 2;\r\n  }\r\n}", 8, 7, 5,
     "w = 2"},
    {"RedeclaredFunction", "f()\r\n{\r\n}\r\n\r\nf()\r\n{\r\n}\r\nmain()\r\n{\r\n}\r\n", 46, 5, 1, "f()"},
    {"TopLevelStatement", "int a;\r\nb = 1;\r\nmain()\r\n{\r\n}\r\n", 8, 2, 1, "b = 1"},
};

// Combine crosses every case with both modes, and the generator joins case name and mode, for
// example InMainPlain, so each instance has a readable name.
INSTANTIATE_TEST_SUITE_P(Cases, SourcePlaces,
                         ::testing::Combine(::testing::ValuesIn(kPlaceCases),
                                            ::testing::Values(engine::Evaluation::kCompiled,
                                                              engine::Evaluation::kPlain)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == engine::Evaluation::kPlain ? "Plain"
                                                                                         : "Compiled");
                         });

// Statements a host runs from elsewhere (event handlers) were written nowhere in the program.
TEST(SourcePlace, UnknownForHandlerTexts) {
  std::vector<ErrorReport> reports;
  engine::SetReportHook([&](const ErrorReport& report) { reports.push_back(report); });
  engine::SetScriptDiagnostics(true);
  engine::TCLineParser program;
  program.StaticCaller().DeclareLibraries();
  program.SetSource("main()\r\n{\r\n}\r\n");
  program.Prepare();
  program.RunResident();
  // A statement run on the innermost frame after RunResident comes from no source text, so its
  // report of 8 carries no known place.
  engine::ExecuteStatement(*program.CallStack().Innermost(), "h = 1");
  // Frames and hooks are released before the ASSERT, which would return early and skip them.
  program.ReleaseFrames();
  engine::SetErrorHook(nullptr);
  engine::SetScriptDiagnostics(false);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, 8);
  EXPECT_FALSE(reports[0].place.Known());
}

// The text is cut at 80 characters and kept on one line.
TEST(SourcePlace, TextOnOneLineCutAt80) {
  // The text is "x = 1 +", CR LF, three spaces and 100 y's. The line break and spaces fold into
  // one space, so "x = 1 + " takes 8 characters and the cut at 80 keeps 72 y's.
  engine::SourceFiles files{{"f", "x = 1 +\r\n   " + std::string(100, 'y'), {}}};
  // The place spans the file's first character to its last.
  const engine::SourcePlace place =
      engine::PlaceOf(files, {0, 0}, {0, static_cast<std::uint32_t>(files[0].text.size() - 1)});
  EXPECT_EQ(place.text, "x = 1 + " + std::string(72, 'y'));
  EXPECT_EQ(place.line, 1);
  EXPECT_EQ(place.column, 1);
}

}  // namespace
