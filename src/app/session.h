#pragma once

#include "catalogue/load_effects.h"

#include <string>

namespace app {

struct AppState;
class ScriptTrust;
class TForm1;

// The program's run over its catalogue: the settings read at start-up, the data files loaded, and
// what a load changes beyond the catalogue, up to starting the catalogue's start script in viewer
// mode.
class Session final : public catalogue::LoadEffects {
 public:
  Session(AppState& state, ScriptTrust& trust) : state_(state), trust_(trust) {}

  // The window that shows the loads; set once it exists.
  void SetMainWindow(TForm1& window) { window_ = &window; }

  // config.ini into the run-time settings; the codec follows its code page.
  void ReadSettings();
  void LoadDataFile(const std::string& path);
  void LoadOldDataFile(const std::string& path);

  // LoadEffects
  void SetStartScript(const std::string& script) override;
  void SetFinishScript(const std::string& script) override;
  void SetDateCriterion(common::DateTime latestRecordDate) override;
  void SetUpdaterEntry(int entry) override;
  void RunStartScript() override;

 private:
  AppState& state_;
  ScriptTrust& trust_;
  TForm1* window_ = nullptr;
};

}  // namespace app
