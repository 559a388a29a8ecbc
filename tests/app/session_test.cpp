/*
 * Drives start-up of the session with no window, against a temporary folder, scripted dialogs and
 * a fixed date, and checks what it reports. The fixture joins every mode and criterion callback
 * and every dialog message into one list of events, in the order they occurred, ending with "end".
 * Each test sets up a config file and a data file, runs StartUp once, then compares the outcome,
 * the state and that list.
 */
#include "app_fixture.h"

#include "app/app_state.h"
#include "app/scripting/script_host.h"
#include "app/scripting/script_trust.h"
#include "app/session.h"

#include <QFile>

namespace app::testing {
namespace {

// Start-up without any window: what the session has shown, in order, among the dialogs it opened.
class SessionStartUp : public ::testing::Test {
 protected:
  SessionStartUp() {
    EnsureQtApplication();
    // The date is fixed so that the first criterion event is always "criterion 45000".
    state_.today = [] { return 45000.0; };
  }

  // ASSERT_TRUE can only stop a function that returns void. The config path lies inside the
  // temporary folder, so each test starts with no config file.
  void WriteConfig(const std::string& text) const {
    QFile config(QString::fromStdString(state_.paths.configFile));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(text.data(), static_cast<qint64>(text.size()));
  }
  // Before recording the event, it adds every dialog message shown since the last call.
  // shownMessages_ is the index of the first message not yet recorded, so each message appears
  // once, before the event that followed it.
  void Seen(const std::string& event) {
    for (; shownMessages_ < dialogs_.messages.size(); ++shownMessages_)
      events_.push_back("message " + dialogs_.messages[shownMessages_].text.toStdString());
    events_.push_back(event);
  }
  // Appending "end" also flushes any messages shown after the last callback, so every message ends
  // up in events_.
  StartUpOutcome StartUp() {
    const StartUpOutcome outcome = session_.StartUp();
    Seen("end");
    return outcome;
  }

  QTemporaryDir folder_;
  ScriptedDialogs dialogs_;
  RecordingDesktop desktop_;
  // Members are built in the order they are declared. state_ refers to folder_, dialogs_ and
  // desktop_, so it must come after them, and trust_, scripts_ and session_ must come after
  // state_.
  AppState state_{AppPaths::InFolder(folder_.path().toStdString()), dialogs_, desktop_};
  ScriptTrust trust_{state_};
  // The script host gets an empty object factory and a mail sender that always reports success.
  ScriptHost scripts_{state_, trust_, [] { return ScriptObjects{}; }, [](const MailFields&) { return true; }};
  // Both callbacks go through Seen, so the mode and each criterion are ordered correctly against
  // the messages.
  Session session_{
      state_,
      scripts_,
      {[this] { Seen(state_.settings.isEditor ? "editor mode" : "viewer mode"); },
       [this](common::DateTime day) { Seen("criterion " + std::to_string(static_cast<int>(day))); }}};
  std::vector<std::string> events_;
  // Index into dialogs_.messages of the next message Seen has not yet recorded.
  std::size_t shownMessages_ = 0;
};

// "Run=always" lets the start script run without asking. The script shows dbver, and the test
// expects the file version "7.1".
TEST_F(SessionStartUp, TheViewerShowsItsModeThenLoadsAndRunsTheStartScript) {
  WriteConfig("[Scripts]\nRun=always\n");
  FixtureFile file;
  file.scripts.start = "main()\r\n{\r\n  showmessage(dbver);\r\n}\r\n";
  file.version = "7.1";
  // The two links differ only in letter case, and distinctLinks is expected to be 1. The second
  // criterion is expected to be 42000, the later of the two record days.
  file.records = {{"A", "", "game", "http://a/", 41000}, {"B", "", "game", "http://A/", 42000}};
  WriteDataFile(state_.paths.dataFile, file);
  const StartUpOutcome outcome = StartUp();
  EXPECT_EQ(outcome.kind, StartUpOutcome::kLoaded);
  EXPECT_EQ(outcome.distinctLinks, 1);
  EXPECT_EQ(state_.current, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"viewer mode", "criterion 45000", "criterion 42000",
                                               "message 7.1", "end"}));
}

// Even with "Run=always", editor mode shows no message from the script. The script text is still
// kept unchanged in storedScripts.
TEST_F(SessionStartUp, TheEditorRunsNoScript) {
  WriteConfig("[Main]\nIsEditor=1\n[Scripts]\nRun=always\n");
  FixtureFile file;
  file.scripts.start = "main()\r\n{\r\n  showmessage(\"ran\");\r\n}\r\n";
  WriteDataFile(state_.paths.dataFile, file);
  EXPECT_EQ(StartUp().kind, StartUpOutcome::kLoaded);
  EXPECT_EQ(events_, (std::vector<std::string>{"editor mode", "criterion 45000", "end"}));
  EXPECT_EQ(state_.storedScripts.start, file.scripts.start);
}

// With no data file, the only message is the warning naming the missing path, shown after the mode
// and before "end". No criterion event is expected, and current stays 0.
TEST_F(SessionStartUp, WithoutADataFileItWarnsAndLoadsNothing) {
  EXPECT_EQ(StartUp().kind, StartUpOutcome::kNoDataFile);
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "viewer mode",
                         "message Program cannot find proper datafile, please use button \"Load From File\" "
                         "and find it by yourself.\n\nMissing: " +
                             state_.paths.dataFile,
                         "end"}));
  EXPECT_EQ(state_.current, 0);
}

// The data file holds bytes that cannot be loaded. With failOn set to the load-failure message,
// the test expects kBroken and a final error message about a corrupted file.
TEST_F(SessionStartUp, AnUnexpectedFailureBreaksStartUp) {
  QFile damaged(QString::fromStdString(state_.paths.dataFile));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("junk");
  damaged.close();
  dialogs_.failOn = catalogue::kLoadFailedMessage;
  EXPECT_EQ(StartUp().kind, StartUpOutcome::kBroken);
  ASSERT_FALSE(dialogs_.messages.empty());
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Error);
  EXPECT_EQ(dialogs_.messages.back().text, "Sorry but you've got corupted data file.");
}

}  // namespace
}  // namespace app::testing
