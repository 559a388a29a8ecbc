/*
 * Exercises variable scopes directly through the program's global scope and scope chain, then
 * through small scripts. It covers names that ignore case and are cut at 32 characters, literals
 * read for undeclared names, duplicate declarations, per-kind pool limits, the entry table limit,
 * arrays, and references that outlive their scope. ScopeTest prepares the program so its global
 * scope exists and records each reported code through the error hook; its destructor clears the
 * hook and diagnostics.
 */
#include "engine/var_handler.h"

#include <gtest/gtest.h>

#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "script_fixture.h"

namespace engine {
namespace {

class ScopeTest : public ::testing::Test {
 protected:
  ScopeTest() {
    // Codes reach the hook only while diagnostics are on.
    SetErrorHook([this](int code, const std::string&, const std::string&) { errors.push_back(code); });
    SetScriptDiagnostics(true);
    program.Prepare();
  }
  ~ScopeTest() override {
    SetErrorHook(nullptr);
    SetScriptDiagnostics(false);
  }

  TCLineParser program;
  // These references are bound at construction, which relies on program being declared above them.
  TVarHandler& global = program.Context().GlobalScope();
  TVarHandlerStack& chain = program.ScopeChain();
  std::vector<int> errors;
};

TEST_F(ScopeTest, NamesIgnoreCaseAndLongNamesAreNeverFoundAgain) {
  global.Declare("Count", kInt);
  global.SetInt("COUNT", 3);
  // Names are stored upper-case, so "Count", "COUNT" and "count" all meet the same entry.
  EXPECT_EQ(chain.FindValue("count").intValue, 3);
  const std::string longName(33, 'n');
  global.Declare(longName, kInt);
  // Entry 2 because entries count from 1 and "Count" is entry 1. The 33-character name was stored
  // cut to 32, so looking it up in full finds nothing, while the 32-character name finds it.
  EXPECT_EQ(global.EntryAt(2)->name, std::string(32, 'N'));
  EXPECT_EQ(chain.FindValue(longName).kind, kNone);
  EXPECT_EQ(chain.FindValue(std::string(32, 'n')).kind, kInt);
}

TEST_F(ScopeTest, UndeclaredNamesReadAsLiteralsButAreNoTargets) {
  // Undeclared text that reads as a boolean or a number, even the empty text, yields a literal:
  // "12" gives kFloat, not kInt. None of them can be a store target.
  const std::pair<const char*, Kind> cases[] = {{"true", kBool}, {"false", kBool}, {"12", kFloat},
                                                {"3.5", kFloat}, {"", kFloat},     {"nosuch", kNone}};
  for (const auto& [text, kind] : cases) {
    EXPECT_EQ(chain.FindValue(text).kind, kind) << text;
    TVarHandler* scope = nullptr;
    EXPECT_EQ(chain.FindTarget(text, &scope), kNone) << text;
  }
  EXPECT_TRUE(chain.FindValue("true").boolValue);
  EXPECT_EQ(chain.FindValue("12").floatValue, 12);
}

TEST_F(ScopeTest, LaterDeclarationIsReadAndBothAreWritten) {
  // Declaring v twice makes entries 1 and 2. A store writes both, and Dispose removes one of them,
  // leaving one entry.
  global.Declare("v", kInt);
  global.Declare("v", kInt);
  global.SetInt("v", 1);
  TResultHandler value;
  value.kind = kInt;
  value.intValue = 7;
  chain.StoreValue("v", value);
  EXPECT_EQ(global.EntryStorage(1).ReadInt(), 7);
  EXPECT_EQ(global.EntryStorage(2).ReadInt(), 7);
  global.Dispose("v");
  EXPECT_EQ(global.EntryCount(), 1);
}

struct PoolCase {
  Kind kind;
  int error;
};

class PoolLimit : public ScopeTest, public ::testing::WithParamInterface<PoolCase> {};

// Each pool takes 100 variables. The 101st reports its pool's code and adds nothing; disposing v7
// frees a slot, so the retry adds "extra" without a new error.
TEST_P(PoolLimit, HundredFirstVariableOfAPoolIsRefused) {
  TVarHandler scope(program.Context(), kGlobalScopeCapacity);
  for (int i = 0; i < 100; ++i) scope.Declare("v" + std::to_string(i), GetParam().kind);
  EXPECT_TRUE(errors.empty());
  scope.Declare("extra", GetParam().kind);
  EXPECT_EQ(errors, std::vector<int>{GetParam().error});
  EXPECT_EQ(scope.EntryCount(), 100);
  // Disposing gives the slot back.
  scope.Dispose("v7");
  scope.Declare("extra", GetParam().kind);
  EXPECT_EQ(scope.EntryCount(), 100);
  EXPECT_EQ(errors.size(), 1u);
}

// String, int array and function kinds all report 55.
INSTANTIATE_TEST_SUITE_P(Pools, PoolLimit,
                         ::testing::Values(PoolCase{kString, 55}, PoolCase{kIntArray, 55},
                                           PoolCase{kFunction, 55}, PoolCase{kInt, 56}, PoolCase{kBool, 57},
                                           PoolCase{kFloat, 58}));

TEST_F(ScopeTest, FullEntryTableSilentlyAddsNothing) {
  TVarHandler scope(program.Context(), kCallScopeCapacity);
  const Kind kinds[] = {kInt, kFloat, kBool, kString};
  // With 101 declarations spread over four kinds, ints get 26 and the others 25, so no pool fills.
  // Only the entry table's limit of 100 stops the 101st and the pointer binding, and neither
  // reports a code.
  for (int i = 0; i < 101; ++i) scope.Declare("v" + std::to_string(i), kinds[i % 4]);
  scope.BindEntry(CellRef(), "p", kPointer);
  EXPECT_EQ(scope.EntryCount(), 100);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScopeTest, ArrayDeclarationsAndElementStores) {
  // A bracketed name declares an array of that kind.
  global.Declare("m[1,2]", kInt);
  EXPECT_EQ(global.EntryKind(1), kIntArray);
  global.SetInt("m[1,0]", 5);
  global.SetInt("m[0,1]", 6);
  EXPECT_EQ(chain.FindValue("m[1,0]").intValue, 5);
  EXPECT_EQ(chain.FindValue("m[0,1]").intValue, 6);
  // m[2,0] reads the 6 stored at m[0,1]: this subscript is not checked against the bounds, and
  // both land on the same cell.
  EXPECT_EQ(chain.FindValue("m[2,0]").intValue, 6);
  // Storing to the whole array through a scalar setter reports 33.
  global.SetInt("m", 1);
  EXPECT_EQ(errors, std::vector<int>{33});
  errors.clear();
  // A negative subscript reports 36 and the store lands at index 0.
  global.SetInt("m[0-1,0]", 4);
  EXPECT_EQ(chain.FindValue("m[0,0]").intValue, 4);
  EXPECT_EQ(errors, std::vector<int>{36});
  errors.clear();
  // f[2] of function kind reports 34. q[-1] reports 36 but still adds a float array as entry 2.
  // The oversized and over-deep arrays report 35 and add nothing, so the count stays 2.
  global.Declare("f[2]", kFunction);
  global.Declare("q[-1]", kFloat);
  EXPECT_EQ(errors, (std::vector<int>{34, 36}));
  EXPECT_EQ(global.EntryKind(2), kFloatArray);
  global.Declare("big[99999,99999]", kInt);
  global.Declare("deep[" + std::string(100, ',') + "]", kInt);
  EXPECT_EQ(errors, (std::vector<int>{34, 36, 35, 35}));
  EXPECT_EQ(global.EntryCount(), 2);
}

TEST_F(ScopeTest, FailureWhileStoringIsReportedAsNine) {
  global.Declare("a[2]", kInt);
  TResultHandler value;
  value.kind = kInt;
  // A subscript too large for the index fails inside the store and is reported as 9, apart from
  // the 8 for an unknown name.
  chain.StoreValue("a[100000000000000000000]", value);
  chain.StoreValue("nosuch", value);
  EXPECT_EQ(errors, (std::vector<int>{9, 8}));
  errors.clear();
  // One store evaluates its subscripts once.
  chain.StoreValue("a[nosuch]", value);
  // Had the subscript been evaluated per scope or per step, 21 would appear more than once.
  EXPECT_EQ(errors, std::vector<int>{21});
}

TEST_F(ScopeTest, ReferencesIntoEndedScopesReadAsNothing) {
  // Once its scope ends, the reference reports itself not live, reads empty, and keeps nothing
  // written to it. A pointer bound to it still reads 0.
  CellRef dangling;
  {
    TVarHandler scope(program.Context(), kCallScopeCapacity);
    scope.Declare("local", kString);
    scope.SetString("local", "gone");
    dangling = scope.EntryStorage(1);
    EXPECT_EQ(dangling.ReadText(), "gone");
  }
  EXPECT_FALSE(dangling.IsLive());
  EXPECT_EQ(dangling.ReadText(), "");
  dangling.WriteInt(3);
  global.BindEntry(dangling, "p", kPointer);
  EXPECT_EQ(chain.FindValue("p").reference.ReadFloat(), 0);
}

TEST(CellRef, ReadsConvertFromTheCellsOwnType) {
  // Each read converts from the cell's own type: an int gives "42" or 42, the text "2.5" gives
  // 2.5, and a bool gives 1 or "true". Writing an int into a text cell stores its decimal text.
  std::int32_t number = 42;
  std::string text = "2.5";
  bool flag = true;
  EXPECT_EQ(CellRef(&number).ReadText(), "42");
  EXPECT_EQ(CellRef(&number).ReadFloat(), 42);
  EXPECT_EQ(CellRef(&text).ReadFloat(), 2.5L);
  EXPECT_EQ(CellRef(&flag).ReadInt(), 1);
  EXPECT_EQ(CellRef(&flag).ReadText(), "true");
  CellRef(&text).WriteInt(7);
  EXPECT_EQ(text, "7");
}

using ScopeScriptTest = ScriptTest;

TEST_F(ScopeScriptTest, CalledFunctionsSeeAndChangeTheirCallersVariables) {
  // peek sees the nearest caller's inner. From main it prints 1 and raises it to 2; through shadow
  // it prints shadow's 100 and leaves main's at 2. own ended with peek, so printing it gives an
  // empty line and reports 8.
  Run(R"(
peek() { print(inner); inner = inner + 1; int own; own = 5; }
shadow() { int inner; inner = 100; peek(); }
main() {
  int inner;
  inner = 1;
  peek();
  print(inner);
  shadow();
  print(inner);
  print(own);
})");
  EXPECT_EQ(output, "1\n2\n100\n2\n\n");
  EXPECT_EQ(errors, std::vector<int>{8});
}

TEST_F(ScopeScriptTest, DeclarationInALoopTakesANewSlotEveryRound) {
  // i plus 100 rounds of int x make 101 ints in one call scope, so only the last round is refused,
  // with 56, and the function still returns.
  Run(R"(
many() { int i; for (i = 0; i < 100; i++) { int x; } }
main() { many(); print("done"); })");
  EXPECT_EQ(output, "done\n");
  EXPECT_EQ(errors, std::vector<int>{56});
}

}  // namespace
}  // namespace engine
