// The kivo command as a user runs it: a real process, real files, separate output streams.

#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sanitizer builds note once that the engine switches to its own stack; that is not kivo's output.
std::string WithoutStackSwitchNote(std::string text) {
  const std::string note = "WARNING: ASan doesn't fully support makecontext/swapcontext";
  const std::size_t at = text.find(note);
  if (at == std::string::npos) return text;
  const std::size_t begin = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
  text.erase(from, end == std::string::npos ? std::string::npos : end - from + 1);
  return text;
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class KivoCli : public ::testing::Test {
 protected:
  // Runs kivo with `args` (already quoted for the shell) inside the test's directory.
  Outcome Run(const std::string& args) {
    const std::string command = "cd '" + dir_.string() + "' && " + environment_ + " '" + kivo_.string() +
                                "' " + args + " </dev/null >out.txt 2>err.txt";
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ReadAll(dir_ / "out.txt");
    outcome.err = WithoutStackSwitchNote(ReadAll(dir_ / "err.txt"));
    return outcome;
  }

  test_support::TempDir temp_;
  const fs::path dir_ = temp_.path();
  fs::path kivo_ = LUMAREST_BIN_DIR "/kivo";
  // env(1)'s arguments for the run.
  std::string environment_ = "env";
};

struct LineEnding {
  const char* name;
  const char* end;
  bool lastLineEnded;
};

void PrintTo(const LineEnding& ending, std::ostream* os) {
  *os << ending.name;
}

class KivoLineEndings : public KivoCli, public ::testing::WithParamInterface<LineEnding> {};

// The script editor holds every line ended by CR LF, whatever the file used: a literal that
// spans two lines holds CR LF, and a line comment ends at its line.
TEST_P(KivoLineEndings, ScriptLinesAreJoinedWithCrLf) {
  const std::string end = GetParam().end;
  std::string script = "main()" + end + "{" + end + "  showmessage(\"a" + end + "b\"); // to the line end" +
                       end + "  showmessage(\"next\");" + end + "}";
  if (GetParam().lastLineEnded) script += end;
  WriteAll(dir_ / "lines.kv", script);

  const Outcome outcome = Run("lines.kv");

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "a\r\nb\nnext\n");
  EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Styles, KivoLineEndings,
                         ::testing::Values(LineEnding{"Lf", "\n", true}, LineEnding{"CrLf", "\r\n", true},
                                           LineEnding{"Cr", "\r", true}, LineEnding{"Unended", "\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KivoCli, UnreadableFileGivesStatusTwoAndAMessage) {
  fs::create_directory(dir_ / "folder.kv");
  for (const char* name : {"missing.kv", "folder.kv"}) {
    const Outcome outcome = Run(name);
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_THAT(outcome.err, StartsWith(std::string("kivo: cannot read ") + name)) << name;
    EXPECT_EQ(outcome.out, "") << name;
  }
}

TEST_F(KivoCli, HelpGoesToStandardOutput) {
  const Outcome outcome = Run("--help");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, HasSubstr("Usage: kivo FILE"));
  EXPECT_EQ(outcome.err, "");
}

TEST_F(KivoCli, WrongArgumentsShowUsageWithStatusTwo) {
  for (const char* args : {"", "a.kv b.kv", "--no-such-option"}) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << args;
    EXPECT_THAT(outcome.err, HasSubstr("Usage: kivo FILE")) << args;
  }
}

TEST_F(KivoCli, PlainEvaluationShowsWhatTheDefaultShows) {
  WriteAll(dir_ / "both.kv",
           "f(int n) { if (n < 2) { return n; exit; } return f(n - 1) + f(n - 2); }\n"
           "main()\n{\n  int i;\n  for (i = 0; i < 8; i++) { showmessage(f(i)); }\n  nosuch();\n}\n");
  const Outcome compiled = Run("--no-gui both.kv");
  const Outcome plain = Run("--plain --no-gui both.kv");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "0\n1\n1\n2\n3\n5\n8\n13\n");
  EXPECT_EQ(plain.out, compiled.out);
  EXPECT_EQ(plain.err, compiled.err);
}

TEST_F(KivoCli, ErrorsGoToStandardErrorAndTheRunCompletes) {
  WriteAll(dir_ / "errors.kv", "main()\n{\n  nosuch();\n  showmessage(\"after\");\n}\n");
  const Outcome outcome = Run("errors.kv");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "after\n");
  EXPECT_EQ(outcome.err, "Error in script: 19, with log string: Undeclared function call.\n");
}

// Files that are no regular files are refused at once: loadstr yields nothing and the script goes
// on; an include of one is error 31 with the directive dropped, as for a missing file.
TEST_F(KivoCli, DevicesFoldersAndFifosAreNeitherReadNorWaitedFor) {
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  WriteAll(
      dir_ / "read.kv",
      "#include \"/dev/zero\";\n#include \"folder\";\n#include \"fifo\";\n#include \"missing.kvi\";\n"
      "main()\n{\n  string s = \"before\";\n  s = loadstr(\"/dev/zero\");\n  showmessage(\"zero: \" + s);\n"
      "  s = loadstr(\"fifo\") + loadstr(\"folder\");\n  showmessage(\"others: \" + s);\n}\n");

  const Outcome outcome = Run("read.kv");

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "zero: \nothers: \n");
  std::string included;
  for (int i = 0; i < 4; ++i)
    included += "Error in script: 31, with log string: Include file doesnt exists.\n";
  EXPECT_EQ(outcome.err, included);
}

// A text stored into an array element is held to the same 64 MiB as any text: the store that
// would pass it fails like a run-time failure (error 9) and the script goes on.
TEST_F(KivoCli, ArrayElementsAreHeldToTheTextLimit) {
  WriteAll(dir_ / "array.kv",
           "main()\n{\n  string a[40];\n  string big = \"0123456789abcdef\";\n  int i;\n"
           "  for (i = 0; i < 20; i++) big = big + big;\n  for (i = 0; i < 40; i++) a[i] = big;\n"
           "  showmessage(\"kept \" + length(a[2]) + \", refused \" + length(a[3]));\n}\n");

  const Outcome outcome = Run("array.kv");

  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "kept 16777216, refused 0\n");
  std::string refused;
  for (int i = 3; i < 40; ++i)
    refused += "Error in script: 9, with log string: Bad retyping variable or constant conversion.\n";
  EXPECT_EQ(outcome.err, refused);
}

// Calls that nest past the limit end the run, also when the recursion sits in a return
// expression (which would otherwise call again at every level and never finish).
TEST_F(KivoCli, RecursionPastTheNestingLimitEndsTheRun) {
  for (const char* recursion :
       {"down(int n) { return down(n + 1) + 1; }", "down(int n) { reached = n; down(n + 1); }"}) {
    WriteAll(dir_ / "deep.kv",
             std::string(recursion) + "\nmain() { int reached; down(1); showmessage(\"never\"); }\n");
    const Outcome outcome = Run("deep.kv");
    EXPECT_EQ(outcome.status, 1) << recursion;
    EXPECT_EQ(outcome.out, "") << recursion;
    EXPECT_EQ(
        outcome.err,
        "Error in script: 20, with log string: Function call has no result.\nkivo: Calls nested too deep\n")
        << recursion;
  }
}

// --where and KIVO_WHERE=1 follow each error line with the place of the failing statement, in the
// main file or in an included one; without them the output is as it always was.
TEST_F(KivoCli, WhereNamesFileLineAndStatement) {
  WriteAll(dir_ / "lib.kv", "helper()\n{\n  /* a comment\n     over lines */ nothing = 1;\n}\n");
  WriteAll(dir_ / "main.kv",
           "#include \"lib.kv\";\r\nmain()\r\n{\r\n  int i;\r\n  for (i = 0; i < 2; i++)\r\n  {\r\n"
           "    helper();\r\n  }\r\n  " +
               std::string(90, 'z') + " = 1;\r\n}\r\n");
  const std::string error = "Error in script: 8, with log string: Undeclared identifier.\n";
  const std::string inLib = "  at lib.kv:4:20: nothing = 1\n";
  const std::string expected =
      error + inLib + error + inLib + error + "  at main.kv:9:3: " + std::string(80, 'z') + "\n";

  for (const char* command : {"--no-gui --where main.kv", "--where --no-gui main.kv"}) {
    const Outcome outcome = Run(command);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, expected) << command;
  }
  EXPECT_EQ(Run("--no-gui main.kv").err, error + error + error);
  ::setenv("KIVO_WHERE", "1", 1);
  const Outcome withEnvironment = Run("--no-gui main.kv");
  ::unsetenv("KIVO_WHERE");
  EXPECT_EQ(withEnvironment.err, expected);
}

struct CheckCase {
  const char* name;
  std::string script;
  std::string finding;  // after "s.kv:"
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class KivoCheck : public KivoCli, public ::testing::WithParamInterface<CheckCase> {};

// One fault a script, the one finding it gives, and exit status 1; the script is not run.
TEST_P(KivoCheck, FindsTheFaultWhereItIs) {
  WriteAll(dir_ / "s.kv", GetParam().script);
  const Outcome outcome = Run("--check s.kv");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "s.kv:" + GetParam().finding + "\n");
  EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KivoCheck,
    ::testing::Values(
        CheckCase{"EndsInOperator", "main()\n{\n  int a;\n  a = 1 +;\n}\n",
                  "4:3: statement ends in an operator"},
        CheckCase{"EmptyOperand", "main()\n{\n  int a;\n  a = 1 * / 2;\n}\n",
                  "4:3: empty operand between '*' and '/'"},
        CheckCase{"UnclosedBrace", "main()\n{\n  int a;\n", "2:1: '{' is never closed"},
        CheckCase{"StrayParenthesis", "main()\n{\n  int a;\n  a = (1 + 2));\n}\n",
                  "4:14: ')' closes nothing"},
        CheckCase{"UnclosedString", "main()\n{\n  showmessage(\"hi);\n}\n", "3:15: string is never closed"},
        CheckCase{"UndeclaredFunction", "main()\n{\n  shwmessage(\"x\");\n}\n",
                  "3:3: call of undeclared function shwmessage"},
        CheckCase{"NameDeclaredNowhere", "main()\n{\n  int total;\n  total = totl + 1;\n}\n",
                  "4:11: totl is declared nowhere"},
        CheckCase{"CaseWithoutBlank", "main()\n{\n  int x;\n  switch (x) { case(1): x = 2; }\n}\n",
                  "4:16: 'case' without its blank"},
        CheckCase{"ElseWithNothingBefore", "main()\n{\n  int x;\n  if (x) else x = 1;\n}\n",
                  "4:10: 'else' with nothing before it"},
        CheckCase{"TextBetweenFunctions", "f()\n{\n}\nint n = 1\nmain()\n{\n  f();\n}\n",
                  "4:1: text between functions: 'int n=1main' is taken as one function's name"},
        CheckCase{"InIncludedFileMissing", "#include \"gone.kv\";\nmain()\n{\n}\n",
                  "1:1: Include file doesnt exists."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KivoCli, CheckExitStatus) {
  WriteAll(dir_ / "clean.kv", "int n;\nmain()\n{\n  n = 2;\n  showmessage(inttostr(n));\n}\n");
  const Outcome clean = Run("--check clean.kv");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  const Outcome missing = Run("--check missing.kv");
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, StartsWith("kivo: cannot read missing.kv"));
}

// Basenames of the objects that the dynamic loader initialised, from its LD_DEBUG=libs report.
std::vector<std::string> LoadedObjects(const fs::path& dir) {
  std::vector<std::string> loaded;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.path().filename().string().starts_with("loader.")) continue;
    std::istringstream report(ReadAll(entry.path()));
    for (std::string line; std::getline(report, line);) {
      const std::size_t at = line.find("calling init: ");
      if (at != std::string::npos) loaded.push_back(fs::path(line.substr(at + 14)).filename());
    }
  }
  return loaded;
}

// A script without windows starts without Qt, X11 or kivo's plug-in: only the C and C++ run-time
// libraries (and the sanitizers' in their builds) are loaded, whatever DISPLAY says.
TEST_F(KivoCli, AScriptWithoutWindowsLoadsOnlyTheRunTimeLibraries) {
  WriteAll(dir_ / "empty.kv", "main()\n{\n  showmessage(\"ran\");\n}\n");
  const std::vector<std::string> runtime = {"ld-linux",    "libc.so",    "libm.so",    "libstdc++.so",
                                            "libgcc_s.so", "libasan.so", "libubsan.so"};
  struct Start {
    const char* environment;
    const char* args;
  };
  for (const Start& start : {Start{"-u DISPLAY -u QT_QPA_PLATFORM", "empty.kv"},
                             Start{"-u DISPLAY -u QT_QPA_PLATFORM", "--no-gui empty.kv"},
                             Start{"DISPLAY=:99 QT_QPA_PLATFORM=xcb", "--no-gui empty.kv"}}) {
    const std::string run = std::string(start.environment) + " kivo " + start.args;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("loader.")) fs::remove(entry.path());
    }
    environment_ = "env " + std::string(start.environment) + " LD_DEBUG=libs LD_DEBUG_OUTPUT=loader";
    EXPECT_EQ(Run(start.args).out, "ran\n") << run;
    const std::vector<std::string> loaded = LoadedObjects(dir_);
    EXPECT_THAT(loaded, Contains(StartsWith("libc.so"))) << run;
    for (const std::string& object : loaded) {
      EXPECT_TRUE(std::any_of(runtime.begin(), runtime.end(),
                              [&](const std::string& name) { return object.starts_with(name); }))
          << object << " loaded by " << run;
    }
  }
}

// Where the plug-in is missing, a run that needs windows says so and runs nothing; a run without
// them goes on, a desktop function fails like any run-time failure, and the listing lacks vcl_vcl.
TEST_F(KivoCli, WithoutThePluginOnlyWhatNeedsItFails) {
  fs::create_directory(dir_ / "alone");
  kivo_ = dir_ / "alone" / "kivo";
  fs::copy_file(LUMAREST_BIN_DIR "/kivo", kivo_);
  WriteAll(dir_ / "say.kv", "main()\n{\n  showmessage(\"said\");\n}\n");
  WriteAll(dir_ / "desktop.kv",
           "main()\n{\n  showmessage(getforegroundwindow());\n  showmessage(getmousex());\n"
           "  showmessage(\"after\");\n}\n");
  const std::string missing = "kivo: cannot load the windows and desktop plug-in: ";

  environment_ = "env QT_QPA_PLATFORM=offscreen";
  const Outcome windows = Run("say.kv");
  EXPECT_EQ(windows.status, 1);
  EXPECT_EQ(windows.out, "");
  EXPECT_THAT(windows.err, StartsWith(missing));
  EXPECT_THAT(windows.err, HasSubstr("(--no-gui runs without windows)\n"));

  const Outcome console = Run("--no-gui say.kv");
  EXPECT_EQ(console.status, 0);
  EXPECT_EQ(console.out, "said\n");
  EXPECT_EQ(console.err, "");

  const Outcome desktop = Run("--no-gui desktop.kv");
  EXPECT_EQ(desktop.status, 0);
  EXPECT_EQ(desktop.out, "\n\nafter\n");
  EXPECT_THAT(desktop.err, StartsWith(missing));
  EXPECT_EQ(std::count(desktop.err.begin(), desktop.err.end(), '\n'), 1) << desktop.err;

  const Outcome listing = Run("--functions");
  EXPECT_EQ(listing.status, 0);
  EXPECT_THAT(listing.out, HasSubstr("std_string\t"));
  EXPECT_THAT(listing.out, Not(HasSubstr("vcl_vcl\t")));
  EXPECT_THAT(listing.err, StartsWith(missing));
}

// The examples and the sample catalogue's scripts are what a user starts from: no findings.
TEST_F(KivoCli, ExamplesAndSampleScriptsGiveNoFindings) {
  const fs::path root = fs::path(LUMAREST_TESTDATA).parent_path().parent_path();
  std::vector<fs::path> scripts;
  for (const char* folder : {"examples", "data/sample"}) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() == ".kv") scripts.push_back(entry.path());
    }
  }
  ASSERT_GE(scripts.size(), 5u);
  for (const fs::path& script : scripts) {
    const Outcome outcome = Run("--check '" + script.string() + "'");
    EXPECT_EQ(outcome.status, 0) << script;
    EXPECT_EQ(outcome.out, "") << script;
  }
}

}  // namespace
