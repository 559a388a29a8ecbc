#pragma once

#include "app_fixture.h"
#include "fake_services.h"

#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::testing {

// What a load hands on beyond the catalogue.
class RecordingLoads final : public catalogue::LoadEffects {
 public:
  void SetStartScript(const std::string& script) override { scripts.start = script; }
  void SetFinishScript(const std::string& script) override { scripts.finish = script; }
  void SetDateCriterion(common::DateTime date) override { dateCriterion = date; }
  void SetUpdaterEntry(int entry) override { updaterEntry = entry; }
  void RunStartScript() override { ++startScriptRuns; }

  catalogue::TScripts scripts;
  common::DateTime dateCriterion = -1;
  int updaterEntry = 0;
  int startScriptRuns = 0;
};

// The commands over a catalogue in a folder of their own, with scripted dialogs and a fixed day.
class CommandsTest : public ::testing::Test {
 protected:
  static constexpr common::DateTime kDay = 45000;  // 15 March 2023

  CommandsTest() {
    state_.today = [this] { return today_; };
  }

  std::string Path(const std::string& name) const {
    return folder_.filePath(QString::fromStdString(name)).toStdString();
  }
  // Records named A, B, C, ... of type game, linked to http://host/<name> and dated kDay - 100.
  void Records(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddRecord(name, "game", "http://host/" + name, kDay - 100);
  }
  int AddRecord(const std::string& name, const std::string& typ, const std::string& link,
                common::DateTime date) {
    const int n = state_.db.AddItem(name, "about " + name, typ, link);
    state_.db.Item(n).Date = date;
    return n;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int n = 1; n <= state_.db.Count(); ++n) names.push_back(state_.db.Item(n).Name);
    return names;
  }

  QTemporaryDir folder_;
  ScriptedDialogs dialogs_;
  RecordingDesktop desktop_;
  RecordingLoads loads_;
  AppState state_{AppPaths::InFolder(folder_.path().toStdString()), dialogs_, desktop_};
  CatalogueCommands commands_{state_, loads_};
  common::DateTime today_ = kDay;
};

}  // namespace app::testing
