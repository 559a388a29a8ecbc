/*
 * Supports the application tests. It provides a single offscreen QApplication, writes and reads
 * packed data files through TDBClass itself, and gives AppFixture, which builds a program folder
 * in a temporary directory. A test writes config.ini and data.lmo before Start, because Start
 * builds the Application over that folder. Names, Position, Find and Click need app_, which exists
 * only after Start. Any message that the catalogue shows while these helpers use it fails the
 * running test.
 */
#include "app_fixture.h"

#include "app/windows/main_window/main_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace app::testing {
namespace {

class SilentSink final : public catalogue::MessageSink {
 public:
  // ADD_FAILURE is non-fatal, so the test goes on and reports each message.
  void ShowMessage(const std::string& text) override { ADD_FAILURE() << "catalogue said: " << text; }
};

class KeepScripts final : public catalogue::LoadEffects {
 public:
  explicit KeepScripts(catalogue::TScripts& scripts) : scripts_(scripts) {}
  void SetStartScript(const std::string& script) override { scripts_.start = script; }
  void SetFinishScript(const std::string& script) override { scripts_.finish = script; }
  // ReadDataFile checks only the scripts, so the other load effects are dropped.
  void SetDateCriterion(common::DateTime) override {}
  void SetUpdaterEntry(int) override {}
  void RunStartScript() override {}

 private:
  catalogue::TScripts& scripts_;
};

// One stateless sink is shared by every TDBClass that the helpers make.
SilentSink sink;

}  // namespace

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  // The last argument, 0, keeps any QT_QPA_PLATFORM value already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps references to argc and argv, so they are static and outlive it.
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test program
}

void WriteDataFile(const std::string& path, const FixtureFile& file) {
  catalogue::TDBClass db(sink);
  db.SetVersion(file.version);
  for (const std::string& updater : file.updaters) db.Updaters().SetItem(db.AddUpdater(), updater);
  for (const FixtureRecord& record : file.records) {
    const int n = db.AddItem(record.name, record.comment, record.typ, record.link);
    db.Item(n).Date = record.date;
  }
  // A failed ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(db.SaveToFile(path, file.scripts));
}

LoadedFile ReadDataFile(const std::string& path) {
  LoadedFile loaded{std::make_unique<catalogue::TDBClass>(sink), {}};
  KeepScripts effects(loaded.scripts);
  // EXPECT rather than ASSERT, since gtest's ASSERT needs a void-returning function.
  EXPECT_EQ(loaded.db->LoadFromFile(path, effects), catalogue::LoadOutcome::kLoaded);
  return loaded;
}

AppFixture::AppFixture() {
  EnsureQtApplication();
}

AppFixture::~AppFixture() = default;

std::string AppFixture::Path(const std::string& name) const {
  // encodeName gives the path in the local 8-bit file name encoding that std::string callers
  // expect.
  return QFile::encodeName(folder_.filePath(QString::fromStdString(name))).toStdString();
}

void AppFixture::WriteConfig(const std::string& text) const {
  QFile config(QString::fromStdString(Path("config.ini")));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(text.data(), static_cast<qint64>(text.size()));
}

bool AppFixture::Start() {
  // Each call replaces any earlier Application with a new one.
  app_ = std::make_unique<Application>(AppPaths::InFolder(folder_.path().toStdString()), dialogs_, desktop_);
  // The lambda reads today_ on every call, so a test that moves today_ after Start is seen by the
  // program.
  app_->State().today = [this] { return today_; };
  return app_->StartUp();
}

void AppFixture::StartEditor(const std::vector<std::string>& names) {
  WriteConfig("[Main]\nIsEditor=1\n");
  FixtureFile file;
  for (const std::string& name : names)
    file.records.push_back({name, "about " + name, "game", "http://host/" + name, 40000});
  WriteData(file);
  ASSERT_TRUE(Start());
  // On failure, every message the program showed is printed, joined by '|'.
  ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
}

void AppFixture::Click(QWidget& window, const char* button) {
  auto* found = window.findChild<QPushButton*>(QLatin1String(button));
  ASSERT_NE(found, nullptr) << button;
  found->click();
}

std::vector<std::string> AppFixture::Names() const {
  std::vector<std::string> names;
  catalogue::TDBClass& db = app_->State().db;
  // Items are numbered from 1 to Count.
  for (int n = 1; n <= db.Count(); ++n) names.push_back(db.Item(n).Name);
  return names;
}

QString AppFixture::Position() const {
  return Find<QLabel>("Label5")->text();
}

}  // namespace app::testing
