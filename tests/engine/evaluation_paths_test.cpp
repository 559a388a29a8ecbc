#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/run_context.h"
#include "script_fixture.h"

namespace engine {
namespace {

// One run of a script, compiled or plain, and all it showed.
struct Outcome {
  std::string output;
  std::vector<int> errors;
  std::vector<std::string> traces;
};

class Runner : public ScriptTest {
 public:
  explicit Runner(Evaluation evaluation) : ScriptTest(evaluation) {
    SetErrorHook([this](int code, const std::string&, const std::string& trace) {
      errors.push_back(code);
      traces.push_back(trace);
    });
  }
  void TestBody() override {}

  Outcome Show(const std::string& text) {
    ClearTrace();
    Run(text);
    return {output, errors, traces};
  }

  std::vector<std::string> traces;
};

Outcome RunScript(const std::string& text, Evaluation evaluation) {
  Runner runner(evaluation);
  return runner.Show(text);
}

// Compiled evaluation keeps forms and remembers lookups; plain evaluation reads every text anew.
// A script must not be able to tell them apart.
class EvaluationPaths : public ::testing::TestWithParam<const char*> {};

TEST_P(EvaluationPaths, CompiledShowsWhatPlainShows) {
  const Outcome compiled = RunScript(GetParam(), Evaluation::kCompiled);
  const Outcome plain = RunScript(GetParam(), Evaluation::kPlain);
  EXPECT_EQ(compiled.output, plain.output);
  EXPECT_EQ(compiled.errors, plain.errors);
  EXPECT_EQ(compiled.traces, plain.traces);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EvaluationPaths,
    ::testing::Values(
        // Loops, the for step's ++, break flags left set, exit inside a loop.
        R"(main() { int i; int n; for (i = 0; i < 5; i++) { n = n + i; if (n > 5) { break; } } print(n);
  while (i < 20) { i = i + 3; } print(i); do { i = i - 1; } while (i == 15); print(i);
  if (1) { print("runs"); } })",
        // A variable declared in every round takes a new slot; names declared twice, then disposed.
        R"(main() { int r; while (r < 110) { int fresh; fresh = r; r = r + 1; } print(r);
  int twice; int twice; twice = 4; print(twice); dispose twice; print(twice); dispose twice; print(twice); })",
        // Stores of every number kind before and after a second entry of a name joins the scope.
        R"(main() { int i; float f; bool b; while (i < 4) { f = f + 0.5; b = i; i = i + 1;
  if (i == 2) { int f; f = 7; } } print(f); print(b); int i; i = 9; print(i); dispose i; i = 3; print(i); })",
        // Dynamic scoping: a callee sees and changes its caller's locals; shadowing; literal names.
        R"(inner() { shared = shared + 1; int own; own = 5; }
outer() { int shared; shared = 1; inner(); inner(); print(shared); }
main() { int shared; shared = 100; outer(); print(shared); int true; true = 0; print(true); print(12 + 1); })",
        // Arrays, subscripts with calls, string and numeric assignments of every kind.
        R"(idx() { return 2; }
main() { int a[3]; float f[2,2]; string s[2]; bool b[1]; a[idx()] = 7; a[idx() - 1] = a[idx()] * 2;
  print(a[1]); f[1,1] = 2.5; print(f[1,1]); s[1] = "x" + "y"; print(s[1]); b[1] = 1; print(b[1]);
  int c[3]; c = a; print(c[2]); a[-1] = 3; print(a[0]); })",
        // Recursion, by-reference and pointer parameters, function and pointer variables.
        R"(fib(int n) { if (n < 2) { return n; exit; } return fib(n - 1) + fib(n - 2); }
bump(var int v) { v = v + 1; }
main() { print(fib(12)); int x; bump(x); bump(x); print(x); pointer p; p = x; print(p);
  function g; g = set "fi" + "b"; print(g); })",
        // Switches on numbers, texts and truths; cases without ':'.
        R"(main() { int x; string t; x = 2; t = "b";
  switch (x) { case 1: print("one"); case 2: print("two"); case 2: print("again"); bad; }
  switch (t) { case "a": print("a"); case "b": print("b"); }
  switch (x == 2) { case 1: print("true"); } })",
        // Errors: undeclared names, strings in numbers, calls of nothing, wrong argument counts.
        R"(f(int a) { return a; }
main() { y = 1; int n; string s; s = "7"; n = s + 1; n = nothing(); f(); f(1, 2); n = f;
  if (s) { print("never"); } if (s == "7") { print("same"); } print(n); })",
        // A deep nest and a long statement that empties the trace.
        R"(main() { int x; if (1) if (1) if (1) if (1) if (1) { x = 1; } print(x);
  string long; long = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; undeclared = 1; })",
        // A declaration inside the body of a called function in a loop: entries come and go.
        R"(add(int a, int b) { int sum; sum = a + b; return sum; }
main() { int i; float t; for (i = 0; i < 30; i++) { t = t + add(i, 1); } print(t); })",
        // Numbers read and stored in place while a pointer changes its target; sums of every level.
        R"(main() { int a; int b; pointer p; float f; float g; bool t; int i; a = 1; b = 2; p = a;
  while (i < 4) { f = f - 0.5; g = f * 0; t = f < g; print(g); print(t); a = p + i; print(a); if (i == 1) { p = b; }
  i = i + 1; } f = 7 / 0; print(f); f = 2 ^ 10; print(f); f = 5 & 3; print(f); f = 1 shl 4; print(f);
  t = a + b * 3 - 1 < 9; print(t); f = -0.5 * 0 + 0; print(f); })",
        // Names held at every depth of a recursion: shadowed, declared on the way, disposed, global.
        R"(int total;
walk(int n) { int mine; mine = n; if (n == 3) { int deep; deep = 30; } if (n > 0) { walk(n - 1); }
  total = total + mine * deep; if (n == 5) { dispose mine; } print(mine); }
main() { int deep; deep = 1; walk(6); print(total); print(deep); })",
        // Arrays of every kind and shape: elements past a dimension and past the end, negative
        // subscripts, whole arrays read as texts and texts stored into arrays, elements that hold
        // the separator, arrays handed to functions and library calls.
        R"(f(int[] v) { v[1] = 5; return v; }
main() { int a[3]; float b[1,2]; bool c[2]; string s[2,1,1]; string t; int i;
  for (i = 0; i < 6; i++) { a[i] = i * 3; b[i, 1] = i / 4; c[i] = i; s[i, i, 1] = "e" + i; }
  print(a[2] + a[4] + a[-1]); print(b[1, 1]); print(b[5, 0]); print(c[1]); print(s[1, 1, 1]); print(s[3]);
  t = a; print(t); print(b); a = "1)"
        "\x01"
        "2"
        "\x01"
        "x"
        "\x01"
        "y"
        "\x01"
        R"(";
  print(a[0]); a[1] = 9; print(a); s[0] = "p)"
        "\x01"
        R"(q"; print(s[1]); s[2] = "r"; print(s);
  t = f(a); print(t); print(a); c = "junk"; c[0] = 1; print(c[0]); print(c); })",
        // Texts appended to themselves, handed to parameters that change them, joined with names
        // that are no text, declared twice, or not declared at all.
        R"(string g;
f(string v) { v = v + "!"; g = g + v; return v; }
main() { string s; string t; int i; string d; string d; s = "ab";
  for (i = 0; i < 5; i++) { s = s + s + i; t = f(s); s = s + t; } print(s); print(t); print(g);
  s[2] = s + "x"; print(s); g = g + 1.5 + true + i; print(g); d = "a"; d = d + "b"; print(d);
  s = s + nothing; print(s); t = t + f(t); print(t); })",
        // An "else" that stands outside every bracket only because of a stray ']'.
        "main() { int a; a = 1; if(a]else)print(1); print(2); }"));

}  // namespace
}  // namespace engine
