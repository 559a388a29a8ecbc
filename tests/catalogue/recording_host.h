/*
 * Records what the catalogue code asks of its host instead of acting on it. It serves as both the
 * message sink and the load-effects target: each call stores its argument in a public field, and a
 * test reads those fields once the code under test has run.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/load_effects.h"
#include "catalogue/message_sink.h"

namespace catalogue::testing {

// Keeps every message and load effect so that tests can look at them afterwards.
class RecordingHost : public MessageSink, public LoadEffects {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Failures go into messages too, so reasons lines up with the failures in order, not with
  // messages.
  void ShowFailure(const std::string& text, const std::string& reason) override {
    messages.push_back(text);
    reasons.push_back(reason);
  }
  void SetStartScript(const std::string& script) override { startScript = script; }
  void SetFinishScript(const std::string& script) override { finishScript = script; }
  void SetDateCriterion(common::DateTime date) override { dateCriterion = date; }
  void SetUpdaterEntry(int entry) override { updaterEntry = entry; }
  // The count rises before any throw, so a failing run is still counted.
  void RunStartScript() override {
    ++startScriptRuns;
    if (startScriptFails) throw std::runtime_error("script failed");
  }

  std::vector<std::string> messages;
  std::vector<std::string> reasons;  // of the failures among the messages
  std::optional<std::string> startScript;
  std::optional<std::string> finishScript;
  std::optional<common::DateTime> dateCriterion;
  std::optional<int> updaterEntry;
  int startScriptRuns = 0;
  bool startScriptFails = false;
};

}  // namespace catalogue::testing
