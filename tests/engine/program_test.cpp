#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <vector>

#include "common/failure.h"
#include "engine/function_call.h"
#include "engine/function_holder.h"
#include "engine/run_time_failure.h"
#include "engine/static_caller.h"
#include "script_fixture.h"

namespace engine {
namespace {

using ProgramTest = ScriptTest;

TEST_F(ProgramTest, ReturnKeepsTheFunctionRunningAndDoRepeatsWhileFalse) {
  Run(R"(
twice() { return 1; return 2; }
once() { return 1; exit; return 2; }
fact(int n) { if (n < 2) { return 1; exit; } return n * fact(n - 1); }
main() {
  int i;
  print(twice()); print(once()); print(fact(5));
  do { i = i + 1; } while (i == 3);
  print(i);
})");
  EXPECT_EQ(output, "2\n1\n120\n3\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ProgramTest, ValueAndReferenceParameters) {
  Run(R"(
byvalue(int a) { a = a + 1; }
byref(var int a) { a = a + 1; }
asarray(var int a[]) { a[1] = 9; }
main() {
  int x; int v[2];
  x = 1; byvalue(x); print(x); byref(x); print(x);
  asarray(v); print(v[1]);
  byref(5);
  float f; byref(f);
  byref(v[1]); print(v[1]);
})");
  EXPECT_EQ(output, "1\n2\n9\n9\n");
  // Nothing is bound after 49 and 50, so the body's assignment meets an undeclared name. An
  // element is no variable of its own.
  EXPECT_EQ(errors, (std::vector<int>{49, 8, 50, 8, 49, 8}));
}

TEST_F(ProgramTest, PointersFollowTheirVariableAndOutlivedTargetsReadEmpty) {
  Run(R"(
local() { string mine; mine = "temporary"; returnptr mine; }
main() {
  string s; pointer p; pointer q;
  s = "one"; p = s; s = "two"; print(p);
  q = local(); print(q); print("end");
})");
  EXPECT_EQ(output, "two\n\nend\n");
}

TEST_F(ProgramTest, RunTimeFailureEndsOnlyTheFunction) {
  Run(R"(
root() { print("before"); x = (0-1)^0.5; print("never"); }
main() { float x; root(); print("caller goes on"); })");
  EXPECT_EQ(output, "before\ncaller goes on\n");
  EXPECT_TRUE(errors.empty());
}

// A library call that runs out of memory (or asks for too long a text) ends like any run-time
// failure: the call yields nothing and the script goes on.
TEST_F(ProgramTest, MemoryFailuresEndTheCallOnly) {
  program.StaticCaller().AddLibraryObject(
      "test_memory",
      [](RunContext&, TVarHandler&, const std::string& name, TResultHandler&) {
        if (name == "exhaust") throw std::bad_alloc();
        throw std::length_error("too long");
      },
      [](TFunctionHolder& functions, TVarHandler&) {
        DeclareStaticFunction(functions, "exhaust", "test_memory");
        DeclareStaticFunction(functions, "overgrow", "test_memory");
      });
  Run(R"(
inner() { exhaust(); print("inner goes on"); overgrow(); print("and on"); }
main() { inner(); print("main goes on"); })");
  EXPECT_EQ(output, "inner goes on\nand on\nmain goes on\n");
}

TEST_F(ProgramTest, TenThousandNestedCallsWork) {
  Run(R"(
down(int n) { if (n > 0) { down(n - 1); } if (n == 0) { print("bottom"); } }
main() { down(9996); print("back"); })");
  EXPECT_EQ(output, "bottom\nback\n");
  EXPECT_TRUE(errors.empty());
}

// The call beyond the limit is reported once and ends the whole run, however the recursion is
// written: inside a return expression every refused call would otherwise make each level call again.
TEST_F(ProgramTest, CallingPastTheNestingLimitEndsTheRun) {
  for (const char* recursion : {"down(int n) { down(n + 1); }", "down(int n) { return down(n + 1) + 1; }",
                                "down(int n) { if (down(n + 1) == 0) { print(\"never\"); } }"}) {
    TCLineParser fresh;
    errors.clear();
    EXPECT_THROW(fresh.Run(std::string(recursion) + "main() { down(1); print(\"never\"); }"), NestingLimit)
        << recursion;
    EXPECT_EQ(errors, std::vector<int>{20}) << recursion;
    EXPECT_EQ(fresh.CallStack().Depth(), 0) << recursion;
  }
}

// Subscripts are evaluated once per lookup, not once per scope on the chain: nested subscripts in a
// deep call would otherwise multiply the work. An assignment looks its target up twice (for its
// kind, then to store) and its source once. (A call inside a subscript of an expression operand
// makes the operand a call, so only targets call here.)
TEST_F(ProgramTest, SubscriptsRunOncePerLookup) {
  Run(R"(
count() { calls = calls + 1; return 0; }
inner(int n) {
  int a[2];
  if (n > 0) { inner(n - 1); exit; }
  a[count()] = 1;
  a[a[a[nosuch]]] = a[a[a[a[nosuch]]]];
}
main() { int calls; inner(6); print(calls); })");
  EXPECT_EQ(output, "2\n");
  EXPECT_EQ(errors, (std::vector<int>{21, 21, 21}));
}

TEST_F(ProgramTest, NestingBeyondTheStackEndsLikeARunTimeFailure) {
  const std::string blocks(60, '{');
  const std::string ends(60, '}');
  Run("deep(int n){" + blocks + "if(n>0){deep(n-1);}" + ends + "}\nmain(){deep(9000);print(\"after\");}");
  EXPECT_EQ(output, "after\n");
}

TEST_F(ProgramTest, HookRunsBetweenStatementsOnlyWhileEnabled) {
  int rounds = 0;
  program.SetProcessMessagesHook([&] { ++rounds; });
  Run(R"(main() { int i; for (i = 0; i < 5; i++) { } processmessages; })");
  EXPECT_EQ(rounds, 1);  // the processmessages statement calls it even when disabled
  TCLineParser second;
  int secondRounds = 0;
  second.SetProcessMessagesHook([&] {
    if (++secondRounds == 100) second.Context().Halted = true;
  });
  second.Context().ProcessMessagesEnabled = true;
  second.Run("main(){int i;while(1){i=i+1;}}");
  EXPECT_EQ(secondRounds, 100);
}

// A steady clock that starts where a machine booted eight minutes ago stands and moves 1 ms at each read.
HookPace::Clock::time_point fakeNow;
int fakeReads = 0;
HookPace::Clock::time_point ReadFakeClock() {
  ++fakeReads;
  return fakeNow += std::chrono::milliseconds(1);
}
void StartFakeClock() {
  fakeNow = HookPace::Clock::time_point(std::chrono::minutes(8));
  fakeReads = 0;
}

TEST_F(ProgramTest, PacedHookRunsOnceAnIntervalAndAlwaysWhenAsked) {
  StartFakeClock();
  int rounds = 0;
  program.SetProcessMessagesHook([&] { ++rounds; });
  program.Context().ProcessMessagesEnabled = true;
  program.Context().PaceHook(HookPace(std::chrono::hours(1), &ReadFakeClock));
  Run(R"(main() { int i; for (i = 0; i < 1000; i++) { } processmessages; processmessages; })");
  // Once when first due, then only the two statements that ask for it.
  EXPECT_EQ(rounds, 3);
  EXPECT_GT(fakeReads, 1);
}

TEST_F(ProgramTest, PacedHookRunsAgainOnlyOnceTheIntervalHasPassed) {
  StartFakeClock();
  std::vector<int> readsAtHook;
  program.SetProcessMessagesHook([&] {
    readsAtHook.push_back(fakeReads);
    if (readsAtHook.size() == 3) program.Context().Halted = true;
  });
  program.Context().ProcessMessagesEnabled = true;
  program.Context().PaceHook(HookPace(std::chrono::milliseconds(5), &ReadFakeClock));
  Run("main(){int i;while(1){i=i+1;}}");
  // The first look, then every fifth: the clock has moved 5 ms by then.
  EXPECT_EQ(readsAtHook, (std::vector<int>{1, 6, 11}));
}

TEST_F(ProgramTest, HandlerRunFromTheHookSeesTheWaitingLoopsCall) {
  RunContext& run = program.Context();
  int calls = 0;
  program.SetProcessMessagesHook([&] {
    if (++calls != 20) return;
    TFunctionCall* current = CurrentCall(run.CallStack());
    ASSERT_NE(current, nullptr);
    ExecuteStatement(*current, "clicked=clicked+1");
    ExecuteStatement(*current, "print(clicked)");
  });
  run.ProcessMessagesEnabled = true;
  Run(R"(main() { int clicked; int i; clicked = 10; while (clicked == 10) { i = i + 1; } print(clicked); })");
  EXPECT_EQ(output, "11\n11\n");
}

TEST_F(ProgramTest, ResidentProgramKeepsItsVariablesForLaterHandlers) {
  program.SetSource("int counter;\r\nmain() { int local; local = 5; counter = 1; }");
  program.Prepare();
  program.RunResident();
  TFunctionCall* current = CurrentCall(program.CallStack());
  ASSERT_NE(current, nullptr);
  ExecuteStatement(*current, "counter=counter+local");
  ExecuteStatement(*current, "print(counter)");
  EXPECT_EQ(output, "6\n");
  EXPECT_EQ(program.CallStack().Depth(), 2);
  program.ReleaseFrame();
  program.ReleaseFrame();
  EXPECT_EQ(program.CallStack().Depth(), 0);
  program.ReleaseFrame();
}

TEST_F(ProgramTest, FailureInResidentTopLevelReachesTheHost) {
  program.SetSource("int a;\r\na = 99999999999999999999 and 1;\r\nmain() { print(\"never\"); }");
  program.Prepare();
  EXPECT_THROW(program.RunResident(), common::Failure);
  EXPECT_EQ(output, "");
  // The frame of the top-level statements is kept and released as usual.
  EXPECT_EQ(program.CallStack().Depth(), 1);
  program.ReleaseFrame();
  EXPECT_EQ(program.CallStack().Depth(), 0);
  TFunctionCall* none = CurrentCall(program.CallStack());
  EXPECT_EQ(none, nullptr);
}

TEST_F(ProgramTest, TraceHoldsTheLatestStatements) {
  std::string trace;
  SetErrorHook([&](int, const std::string&, const std::string& text) { trace = text; });
  Run("main() { int a; a = 1; nosuch(); }");
  // The empty top level is one empty statement.
  EXPECT_EQ(trace, "\rmain()\rint a\ra=1\rnosuch()\r");
}

TEST_F(ProgramTest, ExportAndDisposeWorkOnTheInnermostHolder) {
  Run(R"(main() { int n; float f; pointer p; n = 3; f = 0.5; export n; export f; export p; dispose n; print(n); dispose nosuch; })");
  const RunContext& run = program.Context();
  EXPECT_EQ(run.ExportNames, (std::vector<std::string>{"n", "f"}));
  EXPECT_EQ(run.ExportValues, (std::vector<std::string>{"3", "0.5"}));
  EXPECT_EQ(output, "\n");
  EXPECT_EQ(errors, (std::vector<int>{8, 8, 8}));
}

TEST_F(ProgramTest, IncludedFilesAreSplicedIn) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "engine_include_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "part.kvi").string();
  std::ofstream(file) << "// a line comment\nPART() { print(\"from the part\"); }\n";
  Run("#include \"" + file + "\";\nmain() { part(); }");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(output, "from the part\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ProgramTest, WrongScriptsReturnWithTheirFaultsReported) {
  // A fresh program without libraries for each: print() is unknown there (19).
  const struct {
    const char* script;
    std::vector<int> errors;
  } cases[] = {{"main(", {19}},
               {"}}}{{{", {19}},
               {"main(){for(;;)}", {}},
               {"main(){if(", {1}},
               {"main(){a[[[1]=2;}", {8}},
               {"main(){int a[1];a[0-1]=a[(0-1]];}", {36, 19, 48, 36}},
               {"main(){switch(1){case 1}}", {}},
               {"main(){return}", {19}},
               {"main(){string s;s=s+s+s;s[9]=1;}", {}},
               {"\"", {19}},
               {"main(){pointer p;print(p);p=1;print(int(p));}", {19, 19}},
               {"main(){int x[2,2,2];print(x[1,1,1,1,1]);}", {19}},
               {"main(){do{}while(1)}", {}},
               {"main(){print(1 shl 99999999999999999999);}", {19}},
               {"main(){int a;a=1e999;}", {21}}};
  for (const auto& c : cases) {
    TCLineParser wrong;
    errors.clear();
    wrong.Run(c.script);
    EXPECT_EQ(errors, c.errors) << c.script;
  }
}

}  // namespace
}  // namespace engine
