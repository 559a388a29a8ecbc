/*
 * Sets up the resident test program. The constructor routes engine error codes into `errors`,
 * turns on script diagnostics, attaches the bridge to the program's context, and registers the
 * standard libraries, the bridge's library and the test print (which writes to `output`) before
 * DeclareLibraries. The destructor releases the bridge's outside objects and then the frames, and
 * clears both hooks last. Start prepares and runs a script; Run and Value then execute statements
 * inside the still-current call, and TakeErrors hands over the collected codes.
 */
#include "bridge_fixture.h"

#include <QApplication>
#include <QTest>

#include "engine/function_call.h"
#include "engine/messages.h"
#include "libs/std_libraries.h"
#include "support/test_print.h"

namespace gui_bridge::testing {

BridgeTest::BridgeTest() {
  // Only the code is kept; both strings are ignored.
  engine::SetErrorHook([this](int code, const std::string&, const std::string&) { errors.push_back(code); });
  engine::SetScriptDiagnostics(true);
  bridge.AttachEngine(program.Context());
  engine::TStaticCaller& caller = program.StaticCaller();
  libs::RegisterStdLibraries(caller);
  bridge.RegisterVCLLibrary(caller);
  support::RegisterTestPrint(caller, output);
  caller.DeclareLibraries();
}

BridgeTest::~BridgeTest() {
  bridge.ReleaseObjects(outside);
  program.ReleaseFrames();
  engine::SetErrorHook(nullptr);
  engine::SetScriptDiagnostics(false);
}

void BridgeTest::Start(const std::string& text) {
  std::string joined;
  // Each '\n' becomes "\r\n", and a final "\r\n" is added, so "a\nb" becomes "a\r\nb\r\n".
  for (char c : text) {
    if (c == '\n') joined += '\r';
    joined += c;
  }
  program.SetSource(joined + "\r\n");
  program.Prepare();
  program.RunResident();
}

void BridgeTest::Run(const std::string& statement) {
  engine::TFunctionCall* call = engine::CurrentCall(program.CallStack());
  // A statement runs inside the current call, so Run needs a started script whose frames are still
  // held.
  ASSERT_NE(call, nullptr);
  // Preparation turns a script's literals into variables and drops blanks; a statement run later
  // has that done here.
  std::string text;
  // Walks quote pairs. Spaces are removed from the code outside quotes, and each quoted text
  // becomes a global string named testliteralN, whose name takes its place. N counts across the
  // fixture's life. For example, `print( "hi" )` becomes `print(testliteral1)` with testliteral1 =
  // "hi", spaces inside the quotes kept. An unmatched quote stays in the code.
  for (std::size_t at = 0; at < statement.size();) {
    const std::size_t open = statement.find('"', at);
    const std::size_t close = open == std::string::npos ? open : statement.find('"', open + 1);
    std::string code = statement.substr(at, close == std::string::npos ? close : open - at);
    std::erase(code, ' ');
    text += code;
    if (close == std::string::npos) break;
    const std::string name = "testliteral" + std::to_string(++literals_);
    engine::DeclareStringVar(program.Context().GlobalScope(), name,
                             statement.substr(open + 1, close - open - 1));
    text += name;
    at = close + 1;
  }
  engine::ExecuteStatement(*call, text);
}

std::string BridgeTest::Value(const std::string& expression) {
  output.clear();
  Run("print(" + expression + ")");
  std::string printed = output;
  // Drops the newline that print ends with, as "two\n" in the event tests shows.
  if (!printed.empty()) printed.pop_back();
  output.clear();
  return printed;
}

std::vector<int> BridgeTest::TakeErrors() {
  std::vector<int> taken;
  // The swap leaves `errors` empty for the next call.
  taken.swap(errors);
  return taken;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  return QTest::qWaitFor(done, ms);
}

}  // namespace gui_bridge::testing
