#pragma once

#include "catalogue/load_effects.h"

#include <functional>
#include <string>

namespace app {

struct AppState;
class ScriptHost;

// What the main window shows of start-up and of the loads.
struct SessionView {
  // The settings are read: the caption and columns of the mode, before anything loads.
  std::function<void()> showMode;
  // The search's date criterion: today at start-up, then the latest record date of a load.
  std::function<void(common::DateTime)> setDateCriterion;
};

// How start-up ended: without a data file, with one loaded (and the number of its distinct links),
// or broken by an error that ends the program.
struct StartUpOutcome {
  enum Kind { kNoDataFile, kLoaded, kBroken };
  Kind kind = kNoDataFile;
  int distinctLinks = 0;
};

// The program's run over its catalogue: the start-up with its settings and data file, and what
// every load changes beyond the catalogue, up to starting the catalogue's start script in viewer
// mode.
class Session final : public catalogue::LoadEffects {
 public:
  Session(AppState& state, ScriptHost& scripts, SessionView view)
      : state_(state), scripts_(scripts), view_(std::move(view)) {}

  // Settings, mode and the data file; in viewer mode the data file's start script runs.
  StartUpOutcome StartUp();

  // LoadEffects
  void SetStartScript(const std::string& script) override;
  void SetFinishScript(const std::string& script) override;
  void SetDateCriterion(common::DateTime latestRecordDate) override;
  void SetUpdaterEntry(int entry) override;
  void RunStartScript() override;

 private:
  // config.ini into the run-time settings; the codec follows its code page.
  void ReadSettings();

  AppState& state_;
  ScriptHost& scripts_;
  SessionView view_;
};

}  // namespace app
