/*
 * Serves a script's host calls from three stdio streams. Messages and dialog texts go to out_,
 * answers are single lines read from in_, and error lines go to err_ through the process-wide
 * hooks that Serve installs. Every written line is flushed at once. The clipboard is whatever
 * DesktopClipboard provides, and empty when there is none.
 */
#include "tools/kivo/console_host.h"

#include "common/text_ops.h"
#include "engine/messages.h"
#include "tools/kivo/gui_run.h"

namespace kivo {

using engine::Host;

int DialogAnswer(const std::string& line, int buttons) {
  // An OK box accepts any line, even an empty one; only Yes/No looks at the words.
  if (buttons == Host::kOk) return Host::kResultOk;
  if (buttons != Host::kYesNo) return Host::kResultOther;
  // LowerCase lets "YES" or "Yes" count as "yes".
  const std::string answer = common::LowerCase(common::TrimControl(line));
  if (answer == "y" || answer == "yes") return Host::kResultYes;
  if (answer == "n" || answer == "no") return Host::kResultNo;
  return Host::kResultOther;
}

std::string ConsoleHost::ClipboardText() {
  desktop::Clipboard* clipboard = DesktopClipboard();
  return clipboard ? clipboard->Text().value_or(std::string()) : std::string();
}

void ConsoleHost::SetClipboardText(const std::string& text) {
  if (desktop::Clipboard* clipboard = DesktopClipboard()) clipboard->SetText(text);
}

void ConsoleHost::ShowMessage(const std::string& text) {
  WriteLine(out_, text);
}

std::string ConsoleHost::InputBox(const std::string&, const std::string&, const std::string& initial) {
  std::string line;
  // At end of input the caller's initial text comes back, but an empty line (only Enter) gives an
  // empty string.
  return ReadLine(line) ? line : initial;
}

int ConsoleHost::MessageDlg(const std::string& text, int, int buttons) {
  WriteLine(out_, text);
  std::string line;
  return ReadLine(line) ? DialogAnswer(line, buttons) : Host::kResultOther;
}

void ConsoleHost::OpenDocument(const std::string& text) {
  openers_.Spawn({"xdg-open", text}, true);
}

void ConsoleHost::Serve(engine::TCLineParser& program, bool places) {
  if (places) {
    // These hooks keep a pointer to this host, so they must be replaced or cleared before the host
    // goes away.
    engine::SetReportHook([this](const engine::ErrorReport& report) {
      ShowError(report.code, report.message);
      ShowPlace(report.place);
    });
  } else {
    engine::SetErrorHook(
        [this](int code, const std::string& message, const std::string&) { ShowError(code, message); });
  }
  engine::SetScriptDiagnostics(true);
  program.ServeHost(*this);
}

void ConsoleHost::ShowError(int code, const std::string& message) {
  WriteLine(err_, "Error in script: " + std::to_string(code) + ", with log string: " + message);
}

void ConsoleHost::ShowPlace(const engine::SourcePlace& place) {
  if (!place.Known()) return;
  WriteLine(err_, "  at " + place.file + ":" + std::to_string(place.line) + ":" +
                      std::to_string(place.column) + ": " + place.text);
}

void ConsoleHost::ShowFailure(const std::string& message) {
  WriteLine(err_, "kivo: " + message);
}

bool ConsoleHost::ReadLine(std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(in_)) != EOF && c != '\n') line += static_cast<char>(c);
  // Only an end of input with nothing read fails; a last line without a newline is still returned.
  if (c == EOF && line.empty()) return false;
  // A line ended with "\r\n", as in "yes\r\n", becomes "yes".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void ConsoleHost::WriteLine(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace kivo
