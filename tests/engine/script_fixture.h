#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "support/test_print.h"

// Runs scripts with one tiny library, "print(string text)", and records what they print and
// which errors they report.
class ScriptTest : public ::testing::Test {
 protected:
  explicit ScriptTest(engine::Evaluation evaluation = engine::Evaluation::kCompiled) : program(evaluation) {
    engine::SetErrorHook(
        [this](int code, const std::string&, const std::string&) { errors.push_back(code); });
    engine::SetScriptDiagnostics(true);
    support::RegisterTestPrint(program.StaticCaller(), output);
    program.StaticCaller().DeclareLibraries();
  }
  ~ScriptTest() override {
    engine::SetErrorHook(nullptr);
    engine::SetScriptDiagnostics(false);
  }

  // Runs `text` with its lines joined by CR LF, as the program holds scripts.
  void Run(const std::string& text) {
    std::string joined;
    for (char c : text) {
      if (c == '\n') joined += '\r';
      joined += c;
    }
    program.Run(joined);
  }

  engine::TCLineParser program;
  std::string output;
  std::vector<int> errors;
};
