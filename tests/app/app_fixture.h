#pragma once

#include "fake_services.h"

#include "app/application.h"
#include "app/windows/main_window/main_window.h"
#include "catalogue/db_class.h"
#include "common/date_time.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace app::testing {

// Offscreen Qt for the whole test program, made on first use.
void EnsureQtApplication();

struct FixtureRecord {
  std::string name;
  std::string comment;
  std::string typ;
  std::string link;
  common::DateTime date = 0;
};

struct FixtureFile {
  std::string version = "1.0";
  std::vector<std::string> updaters;
  catalogue::TScripts scripts;
  std::vector<FixtureRecord> records;
};

// Writes a packed data file through the catalogue's own saver.
void WriteDataFile(const std::string& path, const FixtureFile& file);
// Reads a packed data file into a fresh catalogue, for checking what a save wrote.
struct LoadedFile {
  std::unique_ptr<catalogue::TDBClass> db;
  catalogue::TScripts scripts;
};
LoadedFile ReadDataFile(const std::string& path);

// A program folder with config.ini and data.lmo, and the program started in it with scripted
// dialogs and a recording desktop.
class AppFixture : public ::testing::Test {
 protected:
  AppFixture();
  ~AppFixture() override;

  std::string Path(const std::string& name) const;
  void WriteConfig(const std::string& text) const;
  void WriteData(const FixtureFile& file) const { WriteDataFile(Path("data.lmo"), file); }
  // Editor mode over records named A, B, C, ... (link http://host/<name>, type "game").
  void StartEditor(const std::vector<std::string>& names);
  // Makes the program and starts it up, on the fixture's day.
  bool Start();

  template <typename Widget = QWidget>
  Widget* Find(const char* name) const {
    Widget* found = app_->MainWindow().findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Presses a button of the main window, or of `window`.
  void Click(const char* button) const { Click(app_->MainWindow(), button); }
  static void Click(QWidget& window, const char* button);
  AppState& State() { return app_->State(); }
  TForm1& Main() { return app_->MainWindow(); }
  std::vector<std::string> Names() const;
  QString Position() const;

  QTemporaryDir folder_;
  // The day the program takes for today; a test may move it on.
  common::DateTime today_ = 45000;  // 15 March 2023
  ScriptedDialogs dialogs_;
  RecordingDesktop desktop_;
  std::unique_ptr<Application> app_;
};

}  // namespace app::testing
