#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/source_place.h"

// Numbered error reports and the statement trace; process-wide, shared by every program.
namespace engine {

// Called with the code, its message and the trace of the latest statements.
using ErrorHook = std::function<void(int code, const std::string& message, const std::string& trace)>;

// What a host learns of one error: the code, its message, the trace of the latest statements and
// the place of the statement that failed (unknown for texts that came from elsewhere).
struct ErrorReport {
  int code = 0;
  std::string message;
  std::string trace;
  SourcePlace place;
};
using ReportHook = std::function<void(const ErrorReport& report)>;

// The message of `code` ("Unknown error." for codes not in the table).
const char* MessageText(int code);
// Reports through the hook when one is installed and diagnostics are on; returns the message.
std::string ReportError(int code);
// Either hook replaces the other; only a report hook is given the place.
void SetErrorHook(ErrorHook hook);
void SetReportHook(ReportHook hook);

namespace diagnostics {
inline bool on = false;
}  // namespace diagnostics

// Sends the reports made while it lives to `hook` alone, with diagnostics on; the hooks and the
// switch are as before afterwards.
class ReportCapture {
 public:
  explicit ReportCapture(ReportHook hook);
  ~ReportCapture();
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

 private:
  ErrorHook error_;
  ReportHook report_;
  bool on_;
};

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
