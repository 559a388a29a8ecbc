#pragma once

#include <cstdio>
#include <string>

#include "desktop/processes.h"
#include "engine/cline_parser.h"
#include "engine/host.h"

namespace kivo {

// A terminal in place of the program's windows: messages go to standard output, answers come
// from standard input, and every line is flushed at once so that the error lines on standard
// error stay in execution order with the rest.
class ConsoleHost : public engine::Host {
 public:
  ConsoleHost(std::FILE* in, std::FILE* out, std::FILE* err) : in_(in), out_(out), err_(err) {}

  void ShowMessage(const std::string& text) override;
  // The line read, or `initial` at the end of input.
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& initial) override;
  // Prints the text and reads the answer: y or yes, n or no for Yes/No, any line for OK.
  int MessageDlg(const std::string& text, int type, int buttons) override;
  int ScreenWidth() override { return 0; }
  int ScreenHeight() override { return 0; }
  void ProcessMessages() override {}
  // The X display's clipboard, where there is one.
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  // Through xdg-open, given the text as its one argument.
  void OpenDocument(const std::string& text) override;

  // Becomes the host of `program`: its dialogs, its error reports (process-wide, through
  // ShowError) and its message processing between statements. With `places`, every error line is
  // followed by the place of the statement that failed.
  void Serve(engine::TCLineParser& program, bool places = false);

  // One line on standard error, as the program's error box would word it.
  void ShowError(int code, const std::string& message);
  // "  at NAME:LINE:COLUMN: TEXT" on standard error, when the place is known.
  void ShowPlace(const engine::SourcePlace& place);
  void ShowFailure(const std::string& message);

 private:
  bool ReadLine(std::string& line);
  void WriteLine(std::FILE* stream, const std::string& text);

  std::FILE* in_;
  std::FILE* out_;
  std::FILE* err_;
  desktop::Processes openers_;
};

// The answer that a line typed at a message dialog gives.
int DialogAnswer(const std::string& line, int buttons);

}  // namespace kivo
