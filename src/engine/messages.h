#pragma once

#include <functional>
#include <string>
#include <string_view>

// Numbered error reports and the statement trace; process-wide, shared by every program.
namespace kivo {

// Called with the code, its message and the trace of the latest statements.
using ErrorHook = std::function<void(int code, const std::string& message, const std::string& trace)>;

// The message of `code` ("Unknown error." for codes not in the table).
const char* MessageText(int code);
// Reports through the hook when one is installed and diagnostics are on; returns the message.
std::string ReportError(int code);
void SetErrorHook(ErrorHook hook);

namespace diagnostics {
inline bool on = false;
}  // namespace diagnostics

// When on, the error hook is called and the trace is kept.
void SetScriptDiagnostics(bool on);
inline bool ScriptDiagnostics() {
  return diagnostics::on;
}

// Texts of the latest statements, each followed by a CR; emptied past 2000 characters.
std::string Trace();
void AppendTrace(std::string_view statement);
void ClearTrace();

}  // namespace kivo
