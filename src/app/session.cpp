#include "app/session.h"

#include "app/app_state.h"
#include "app/config/ini_file.h"
#include "app/scripting/script_trust.h"
#include "app/windows/main_window.h"

namespace app {

void Session::ReadSettings() {
  state_.settings = LoadSettings(state_.paths);
  state_.codec = TextCodec::ForCodePage(state_.settings.codePage);
}

void Session::LoadDataFile(const std::string& path) {
  state_.db.LoadFromFile(path, *this);
}

void Session::LoadOldDataFile(const std::string& path) {
  state_.db.LoadOldFile(path, *this);
}

void Session::SetStartScript(const std::string& script) {
  state_.storedScripts.start = script;
}

void Session::SetFinishScript(const std::string& script) {
  state_.storedScripts.finish = script;
}

void Session::SetDateCriterion(common::DateTime latestRecordDate) {
  window_->SetDateCriterion(latestRecordDate);
}

void Session::SetUpdaterEntry(int entry) {
  state_.updaterEntry = entry;
}

// Only the viewer runs scripts. One the user does not let run counts as no script.
void Session::RunStartScript() {
  const std::string& script = state_.storedScripts.start;
  if (state_.settings.isEditor || script.empty() || !trust_.MayRun(script)) return;
  // The script's dialogs need their window, and a script that runs long must leave it usable.
  window_->show();
  window_->RunStartScript(script);
}

}  // namespace app
