/*
 * Tests ParseCommandLine over a table of argument lists. Each list gives an action and, for a run
 * with a file, that file's absolute path resolved against the given working folder. The problem
 * text is set exactly when the usage is wrong.
 */
#include "app/config/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Action = CommandLine::Action;

struct LineCase {
  const char* label;
  QStringList arguments;
  Action action;
  QString dataFile;
};
// Gives gtest the label, so a failing case is named by it.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.label;
}

class CommandLineParse : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParse, TakesOneFileHelpOrVersion) {
  const CommandLine line = ParseCommandLine(GetParam().arguments, QStringLiteral("/home/user/docs"));
  EXPECT_EQ(line.action, GetParam().action);
  EXPECT_EQ(line.dataFile, GetParam().dataFile);
  EXPECT_EQ(line.problem.isEmpty(), line.action != Action::kWrongUsage);
}

// "dotted" resolves ".." and "." against /home/user/docs to /home/user/a/b.lmo. After "--" an
// argument starting with a dash is a file, and help wins even after a file. An unknown option or a
// second file is wrong usage.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParse,
    ::testing::Values(LineCase{"none", {}, Action::kRun, {}},
                      LineCase{"relative", {"cat/data.lmo"}, Action::kRun, "/home/user/docs/cat/data.lmo"},
                      LineCase{"absolute", {"/srv/x.lmo"}, Action::kRun, "/srv/x.lmo"},
                      LineCase{"dotted", {"../a/./b.lmo"}, Action::kRun, "/home/user/a/b.lmo"},
                      LineCase{"dash_file", {"--", "-odd.lmo"}, Action::kRun, "/home/user/docs/-odd.lmo"},
                      LineCase{"help", {"x.lmo", "--help"}, Action::kHelp, {}},
                      LineCase{"short_help", {"-h"}, Action::kHelp, {}},
                      LineCase{"version", {"--version"}, Action::kVersion, {}},
                      LineCase{"unknown", {"--fast"}, Action::kWrongUsage, {}},
                      LineCase{"two_files", {"a.lmo", "b.lmo"}, Action::kWrongUsage, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app
