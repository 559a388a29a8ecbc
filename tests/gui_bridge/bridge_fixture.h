#pragma once

#include <gtest/gtest.h>

#include <QObject>

#include <string>
#include <vector>

#include "engine/cline_parser.h"
#include "gui_bridge/core/registrator.h"

namespace gui_bridge::testing {

// A resident program with the standard libraries, vcl_vcl and "print(string text)", on Qt's
// offscreen platform. Handler texts run later see main's variables, as in the program.
class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest();
  ~BridgeTest() override;

  // Prepares `text` (lines joined by CR LF) and runs it resident.
  void Start(const std::string& text);
  // Runs one statement in the current call, as a handler does; its "literals" become globals.
  void Run(const std::string& statement);
  // Runs `expression` as print's argument and gives what it printed.
  std::string Value(const std::string& expression);

  QObject* Object(Kind kind, const std::string& name) const { return bridge.Object(kind, name); }
  template <typename T>
  T* Get(Kind kind, const std::string& name) const {
    return qobject_cast<T*>(Object(kind, name));
  }
  std::vector<int> TakeErrors();

  engine::TCLineParser program;
  TVCLRegistrator bridge;
  TVCLRegistrator::OutsideList outside;
  std::string output;
  std::vector<int> errors;

 private:
  int literals_ = 0;
};

// Waits, serving events, until `done` or `ms` milliseconds pass.
bool WaitFor(const std::function<bool()>& done, int ms = 5000);

}  // namespace gui_bridge::testing
