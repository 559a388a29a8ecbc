#pragma once

#include <string>

#include "engine/cline_parser.h"
#include "engine/host.h"

// A Kivo program prepared outside the clock, as Lua compiles its chunk outside the clock.
class KivoRun {
 public:
  // With `strings`, the std_string library is registered, as the program registers it.
  explicit KivoRun(const std::string& text, bool strings = false);

  // Runs main once; the CPU seconds it took.
  double Run();
  // The value of the last `export` the program made; empty when it made none.
  std::string Exported();

 private:
  engine::SilentHost host_;
  engine::TCLineParser program_;
};

// Errors counted but not shown, with the program's diagnostics on.
void QuietDiagnostics();
