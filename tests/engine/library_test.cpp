/*
 * Tests the library mechanism through ScriptTest. A probe library consists of the routine
 * ProbeCall and ProbeDeclare: ProbeCall dispatches on the called name and records what the
 * parameter getters read, and ProbeDeclare declares its functions with their parameter lists under
 * the library "probe". The routine reaches the fixture's Probe state only through the global
 * pointer probe, which the fixture sets on construction and clears on destruction. The tests cover
 * the getters' conversions and error codes, var parameters, failing routines, refused argument
 * counts, repeated registrations, the kMaxLibraries limit, name clashes and host-bound variables.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/failure.h"
#include "engine/function_holder.h"
#include "engine/static_caller.h"
#include "script_fixture.h"

namespace engine {
namespace {

// What a probe routine read from its arguments.
struct Probe {
  std::vector<std::string> seen;
};

// ProbeCall has no parameter that leads to the fixture, so it reads this pointer, which is null
// outside a LibraryTest.
Probe* probe = nullptr;

// The checks are independent, so a name matching none of them does nothing.
void ProbeCall(RunContext&, TVarHandler& arguments, const std::string& name, TResultHandler& result) {
  if (name == "asint") probe->seen.push_back(std::to_string(ParamInt(arguments, 1)));
  if (name == "asfloat") probe->seen.push_back(std::to_string(ParamFloat(arguments, 1)));
  if (name == "asbool") probe->seen.push_back(ParamBool(arguments, 1) ? "T" : "F");
  if (name == "asstring") probe->seen.push_back(ParamString(arguments, 1));
  if (name == "asfunction") probe->seen.push_back(ParamFunction(arguments, 1));
  if (name == "asints") probe->seen.push_back(ParamIntArray(arguments, 1));
  if (name == "asfloats") probe->seen.push_back(ParamFloatArray(arguments, 1));
  if (name == "bump") {
    const CellRef cell = ParamRef(arguments, 1);
    // Adding in uint32 wraps with no signed overflow: two bumps from 2147483646 end at
    // -2147483648.
    cell.WriteInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(cell.ReadInt()) + 1u));
  }
  if (name == "fails") {
    // The result is stored before the throw, and the script still sees 5 as the call's value.
    ResultInt(result, 5);
    throw common::Failure("inside the routine");
  }
  if (name == "twice") probe->seen.push_back("called");
}

void ProbeDeclare(TFunctionHolder& table, TVarHandler&) {
  const std::pair<const char*, const char*> functions[] = {
      {"asint", "int v"},        {"asfloat", "float v"},       {"asbool", "bool v"},
      {"asstring", "string v"},  {"asfunction", "function v"}, {"asints", "int v[]"},
      {"asfloats", "float v[]"}, {"bump", "var int v"},        {"fails", ""},
      {"twice", "int a,int b"}};
  // DeclareStaticFunction returns the declared TFunction, and its Params text gives the parameter
  // list.
  for (const auto& [name, params] : functions) DeclareStaticFunction(table, name, "probe").Params = params;
}

class LibraryTest : public ScriptTest {
 protected:
  LibraryTest() { probe = &state; }
  ~LibraryTest() override { probe = nullptr; }

  // Both steps are needed: one registers the routine with the caller, the other declares its
  // function names in the program's table.
  void WithProbe() {
    program.StaticCaller().RegisterLibrary(ProbeCall, ProbeDeclare, "probe");
    ProbeDeclare(program.FunctionHolder(), program.Context().GlobalScope());
  }

  Probe state;
};

TEST_F(LibraryTest, GettersConvertByTheArgumentsKind) {
  // Arguments are numbered from 1 in declaration order, as the trailing comments show. The pointer
  // p gets no cell when it is bound, and SetTarget then points it at entry 5, n = 7.
  TVarHandler arguments(program.Context(), kCallScopeCapacity);
  arguments.Declare("half", kFloat);              // 1
  arguments.Declare("big", kFloat);               // 2
  arguments.Declare("yes", kBool);                // 3
  arguments.Declare("word", kString);             // 4
  arguments.Declare("n", kInt);                   // 5
  arguments.Declare("one", kString);              // 6
  arguments.Declare("ints[1]", kInt);             // 7
  arguments.Declare("f", kFunction);              // 8
  arguments.BindEntry(CellRef(), "p", kPointer);  // 9
  arguments.Declare("floats[0]", kFloat);         // 10
  arguments.SetFloat("half", 2.5);
  arguments.SetFloat("big", 3.5);
  arguments.SetBool("yes", true);
  arguments.SetString("word", "abc");
  arguments.SetInt("n", 7);
  arguments.SetString("one", "1");
  arguments.SetInt("ints[1]", 4);
  arguments.SetString("f", "print");
  arguments.SetTarget("p", arguments.EntryStorage(5));
  // ints is the array text "1|2||4|", one dimension of size 2 whose elements are "" and "4".
  // floats is "1|1||".
  const std::string ints = std::string("1\x01") + "2\x01\x01" + "4\x01";
  const std::string floats = std::string("1\x01") + "1\x01\x01";
  struct Case {
    std::function<std::string()> read;
    std::string value;
    int error;
  };
  auto text = [](auto value) { return std::to_string(value); };
  // The float 2.5 reads as the int 2 and 3.5 as 4, by half-to-even rounding. Reading text as int
  // or float fails with a code, yet ParamBool accepts the text "1". An int array passes as a float
  // array, but not the other way round.
  const Case cases[] = {
      {[&] { return text(ParamInt(arguments, 1)); }, "2", 0},
      {[&] { return text(ParamInt(arguments, 2)); }, "4", 0},
      {[&] { return text(ParamInt(arguments, 3)); }, "1", 0},
      {[&] { return text(ParamInt(arguments, 9)); }, "7", 0},
      {[&] { return text(ParamInt(arguments, 4)); }, "0", 15},
      {[&] { return text(ParamInt(arguments, 11)); }, "0", 15},
      {[&] { return text(ParamFloat(arguments, 5)); }, "7.000000", 0},
      {[&] { return text(ParamFloat(arguments, 3)); }, "1.000000", 0},
      {[&] { return text(ParamFloat(arguments, 6)); }, "0.000000", 16},
      {[&] { return text(ParamBool(arguments, 6)); }, "1", 0},
      {[&] { return text(ParamBool(arguments, 5)); }, "0", 0},
      {[&] { return text(ParamBool(arguments, 4)); }, "0", 0},
      {[&] { return text(ParamBool(arguments, 7)); }, "0", 17},
      {[&] { return ParamString(arguments, 1); }, "2.5", 0},
      {[&] { return ParamString(arguments, 5); }, "7", 0},
      {[&] { return ParamString(arguments, 3); }, "true", 0},
      {[&] { return ParamString(arguments, 9); }, "7", 0},
      {[&] { return ParamString(arguments, 8); }, "", 14},
      {[&] { return ParamFunction(arguments, 8); }, "print", 0},
      {[&] { return ParamFunction(arguments, 4); }, "", 26},
      {[&] { return ParamIntArray(arguments, 7); }, ints, 0},
      {[&] { return ParamIntArray(arguments, 10); }, "", 43},
      {[&] { return ParamFloatArray(arguments, 7); }, ints, 0},
      {[&] { return ParamFloatArray(arguments, 10); }, floats, 0},
      {[&] { return ParamFloatArray(arguments, 5); }, "", 42},
      {[&] { return ParamStringArray(arguments, 7); }, "", 44},
      {[&] { return ParamBoolArray(arguments, 7); }, "", 45},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Clearing before each case makes every case expect only its own error code.
    errors.clear();
    EXPECT_EQ(cases[i].read(), cases[i].value) << "case " << i;
    EXPECT_EQ(errors, cases[i].error ? std::vector<int>{cases[i].error} : std::vector<int>{}) << "case " << i;
  }
  // A position past the last argument gives an empty CellRef. Position 5 gives the cell of n
  // itself.
  EXPECT_FALSE(ParamRef(arguments, 11));
  EXPECT_EQ(ParamRef(arguments, 5).ReadInt(), 7);
}

TEST_F(LibraryTest, VarParameterLetsTheRoutineChangeTheCallersVariable) {
  WithProbe();
  // bump(5) passes a literal to a var parameter: it is refused with code 49 and the script goes on
  // to print "after".
  Run(R"(
main() { int x; x = 2147483646; bump(x); bump(x); print(x); bump(5); print("after"); })");
  EXPECT_EQ(output, "-2147483648\nafter\n");
  EXPECT_EQ(errors, std::vector<int>{49});
}

TEST_F(LibraryTest, FailingRoutineEndsTheCallWithItsResultSoFar) {
  WithProbe();
  Run(R"(main() { float f; f = fails(); print(f); print(fails()); })");
  EXPECT_EQ(output, "5\n5\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryTest, ArgumentCountMismatchSkipsTheRoutine) {
  WithProbe();
  // twice(1), asint(1,2,3) and the last twice(1) have the wrong argument count and never reach the
  // routine. Only twice(1,2) records "called".
  Run(R"(main() { float f; twice(1); twice(1,2); asint(1,2,3); f = fails(); f = twice(1); print(f); })");
  EXPECT_EQ(state.seen, std::vector<std::string>{"called"});
  // The refused call has no result, not the one of the call before it.
  EXPECT_EQ(output, "0\n");
  EXPECT_EQ(errors, (std::vector<int>{13, 13, 13, 48}));
}

TEST_F(LibraryTest, EveryLibraryOfTheNameGetsTheCall) {
  // The same routine is registered twice under "probe" with no declare callback, so "twice" is
  // declared by hand, and one script call reaches both registrations.
  program.StaticCaller().RegisterLibrary(ProbeCall, nullptr, "probe");
  program.StaticCaller().RegisterLibrary(ProbeCall, nullptr, "probe");
  DeclareStaticFunction(program.FunctionHolder(), "twice", "probe").Params = "int a,int b";
  Run(R"(main() { twice(1, 2); })");
  EXPECT_EQ(state.seen, (std::vector<std::string>{"called", "called"}));
}

TEST_F(LibraryTest, HundredLibrariesOfEachSortAndNoMore) {
  TStaticCaller& caller = program.StaticCaller();
  // Counting from the current total ends with exactly kMaxLibraries objects, whatever the program
  // held before.
  for (int i = caller.ObjectCount(); i < kMaxLibraries; ++i) {
    EXPECT_TRUE(caller.RegisterLibraryObject("o" + std::to_string(i), nullptr, nullptr));
  }
  for (int i = 0; i < kMaxLibraries; ++i) EXPECT_TRUE(caller.RegisterLibrary(nullptr, nullptr, "p"));
  // The declare callback of a refused object must never run. Each of the two refusals reports code
  // 25.
  EXPECT_FALSE(
      caller.AddLibraryObject("late", nullptr, [](TFunctionHolder&, TVarHandler&) { FAIL() << "declared"; }));
  EXPECT_FALSE(caller.RegisterLibrary(ProbeCall, ProbeDeclare, "probe"));
  EXPECT_EQ(errors, (std::vector<int>{25, 25}));
  EXPECT_EQ(caller.ObjectCount(), kMaxLibraries);
  EXPECT_EQ(caller.ProcedureCount(), kMaxLibraries);
}

TEST_F(LibraryTest, NamesAreTakenOnce) {
  WithProbe();
  // Declaring print again under "other", and defining inttostr and print in the script, are
  // refused with code 46, and print keeps its library "test_print".
  TFunction& again = DeclareStaticFunction(program.FunctionHolder(), "print", "other");
  again.Params = "int x";
  Run(R"(inttostr(int v) { } print() { } main() { print("still the library"); })");
  EXPECT_EQ(output, "still the library\n");
  EXPECT_EQ(errors, (std::vector<int>{46, 46}));
  EXPECT_EQ(program.FunctionHolder().FindFunction("print")->library, "test_print");
}

TEST_F(LibraryTest, HostVariablesLiveInHostStorage) {
  bool canClose = false;
  std::int32_t counter = 1;
  TVarHandler& global = program.Context().GlobalScope();
  // Once bound, the script's writes land directly in the C++ variables canClose and counter.
  BindHostVar(global, &canClose, "canclose", kBool);
  BindHostVar(global, &counter, "counter", kInt);
  DeclareStringVar(global, "progver", "0.18a", "program version");
  DeclareFloatVar(global, "pi", 3.141592653589793, "");
  DeclareIntVar(global, "mbok", 0, "");
  // pi prints with fifteen significant digits, joined straight onto the text "0.18a".
  Run(R"(main() { canclose = true; counter = counter + 41; print(progver + pi); progver = "x"; print(progver); })");
  EXPECT_TRUE(canClose);
  EXPECT_EQ(counter, 42);
  EXPECT_EQ(output, "0.18a3.14159265358979\nx\n");
  // Entries count from 1 in declaration order here: canclose, counter, then progver. The stored
  // name is upper-cased.
  const TVarEntry* entry = global.EntryAt(3);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "PROGVER");
  EXPECT_EQ(entry->description, "program version");
  EXPECT_EQ(global.EntryValueText(3), "x");
}

}  // namespace
}  // namespace engine
