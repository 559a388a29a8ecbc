#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Numbered error reports and the statement trace; process-wide, shared by every program.
namespace engine {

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

namespace trace {
inline constexpr std::size_t kLimit = 2000;
// The trace's characters; it never grows past the limit, so it lives in place.
inline char text[kLimit];
inline std::size_t size = 0;
}  // namespace trace

// Texts of the latest statements, each followed by a CR; emptied past 2000 characters.
std::string Trace();
// Every statement appends its text: inline, as statements are short and many.
inline void AppendTrace(std::string_view statement) {
  // A trace that would pass the limit is emptied, whatever it would have held.
  if (trace::size + statement.size() + 1 > trace::kLimit) {
    trace::size = 0;
    return;
  }
  std::copy(statement.begin(), statement.end(), trace::text + trace::size);
  trace::size += statement.size();
  trace::text[trace::size++] = '\r';
}
void ClearTrace();

}  // namespace engine
