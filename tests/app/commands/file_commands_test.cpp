/*
 * Tests CatalogueCommands' save and load commands against scripted dialogs. Choose queues the path
 * that the next file dialog returns, and dialogs_.yesNo queues the answers to yes/no questions,
 * both used in order. The tests check what each command wrote by reading files back, through
 * ReadDataFile or directly as bytes. They also check what a load handed on through RecordingLoads
 * and which dialogs were shown.
 */
#include "commands_fixture.h"

#include "catalogue/message_sink.h"
#include "common/text_file.h"

#include <QDir>
#include <QFile>

namespace app::testing {
namespace {

class FileCommands : public CommandsTest {
 protected:
  // Each call queues one file-dialog answer, so a test calls it once per command that opens a
  // dialog.
  void Choose(const std::string& name) { dialogs_.files.push_back(QString::fromStdString(Path(name))); }
};

TEST_F(FileCommands, SaveWritesTheScriptTextsUnderTheNameWithLmo) {
  Records({"A", "B"});
  state_.storedScripts = {"loaded()", "finished()"};
  state_.scriptTexts.SetStart("main()\n{\n}");
  // The chosen ".dat" name is saved as copy.lmo, and no copy.dat is written.
  Choose("copy.dat");
  EXPECT_TRUE(commands_.Save());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("copy.dat"))));
  const LoadedFile saved = ReadDataFile(Path("copy.lmo"));
  EXPECT_EQ(saved.db->Count(), 2);
  // The stored start script comes from scriptTexts, not storedScripts. Each line ends in CRLF,
  // including the last, so "main()\n{\n}" becomes "main()\r\n{\r\n}\r\n".
  EXPECT_EQ(saved.scripts.start, "main()\r\n{\r\n}\r\n") << "the script editor's texts, not the loaded ones";
  EXPECT_EQ(saved.scripts.finish, "");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(FileCommands, SaveAsksBeforeReplacingTheLmoFileOfANameItChanged) {
  Records({"A"});
  common::ReplaceFile("old", Path("plain.lmo"));
  // Two saves each use one choice and one answer. The first save gets "no", returns false and
  // leaves "old" in place. The second gets "yes" and replaces the file, which makes the second
  // message.
  Choose("plain");
  Choose("plain");
  dialogs_.yesNo = {false, true};
  EXPECT_FALSE(commands_.Save());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "plain.lmo already exists.\nDo you want to replace it?");
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(common::ReadWholeFile(Path("plain.lmo")), "old");
  EXPECT_TRUE(commands_.Save());
  EXPECT_EQ(ReadDataFile(Path("plain.lmo")).db->Count(), 1);

  // A name typed with ".lmo" already was not changed, so the command asks nothing more and the
  // count stays at 2.
  Choose("plain.lmo");
  EXPECT_TRUE(commands_.Save());
  EXPECT_EQ(dialogs_.messages.size(), 2u) << "the dialog itself asked about the name as typed";
}

TEST_F(FileCommands, AFailedSaveIsReported) {
  Records({"A"});
  // The missing subfolder makes the write fail, and kSaveFailedMessage is shown as the only
  // message.
  Choose("missing/copy.lmo");
  EXPECT_FALSE(commands_.Save());
  EXPECT_EQ(dialogs_.Texts(), QStringList{catalogue::kSaveFailedMessage});
}

TEST_F(FileCommands, CancelledDialogsWriteAndLoadNothing) {
  Records({"A"});
  // Four cancelled dialogs, one for each command in the order below.
  dialogs_.files = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_FALSE(commands_.Save());
  EXPECT_FALSE(commands_.SaveUnpacked());
  EXPECT_FALSE(commands_.Load());
  EXPECT_FALSE(commands_.LoadOldFile());
  EXPECT_EQ(dialogs_.fileDialogs.size(), 4u);
  EXPECT_EQ(dialogs_.fileDialogs[2].title, "Load a lumarest data file...");
  EXPECT_EQ(dialogs_.fileDialogs[3].title, "Load a lumarest data file...");
  // The folder holds no files at all, so no cancelled save created one.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{});
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  EXPECT_EQ(loads_.startScriptRuns, 0);
}

TEST_F(FileCommands, LoadReplacesTheCatalogueAndHandsOnTheRest) {
  Records({"A"});
  FixtureFile file;
  file.updaters = {"u@x.example"};
  file.scripts = {"start", "finish"};
  file.records = {{"X", "", "game", "", 41000}, {"Y", "", "game", "", 42000}};
  WriteDataFile(Path("other.lmo"), file);
  state_.current = 1;
  Choose("other.lmo");
  EXPECT_EQ(commands_.Load(), catalogue::LoadOutcome::kLoaded);
  EXPECT_EQ(Names(), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(loads_.scripts.start, "start");
  EXPECT_EQ(loads_.scripts.finish, "finish");
  // The date criterion handed on is 42000, which is Y's date.
  EXPECT_EQ(loads_.dateCriterion, 42000);
  // The updater entry is 1 with the single updater written above.
  EXPECT_EQ(loads_.updaterEntry, 1);
  EXPECT_EQ(loads_.startScriptRuns, 1);
  EXPECT_EQ(state_.current, 1) << "a load leaves the current number";
}

TEST_F(FileCommands, SaveUnpackedWritesThePlainTextUnderTheTypedName) {
  Records({"A"});
  state_.db.SetVersion("1.0");
  Choose("plain.txt");
  EXPECT_TRUE(commands_.SaveUnpacked());
  EXPECT_EQ(dialogs_.fileDialogs.at(0).title, "Save a lumarest data file...");
  const std::string plain = common::ReadWholeFile(Path("plain.txt"));
  // The explicit length of 12 keeps the embedded NULs, because the char-pointer constructor alone
  // would stop at the first one. The file starts with the version "1.0" and ends this prefix with
  // the name A.
  EXPECT_EQ(plain.substr(0, 12), std::string("1.0\0"
                                             "1\0"
                                             "0\0\0\0A\0",
                                             12));
}

}  // namespace
}  // namespace app::testing
