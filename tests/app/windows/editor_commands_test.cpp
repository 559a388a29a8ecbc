/*
 * Drives the main window in editor mode through the fixture and checks each editing command by its
 * button: adding, deleting, applying the panel to the current record, writing a group listing from
 * the clipboard, turning that listing into records, and saving or loading data files. Each test
 * starts the app over a temporary folder, clicks widgets by object name, and reads back the
 * fixture's state, the database items and the position label. Dialogs are scripted: answers are
 * queued in dialogs_ before the click that asks, and every question asked is recorded so the tests
 * can check its caption, prompt, preset and text afterwards.
 */
#include "app_fixture.h"

#include "app/ui/date_display.h"
#include "app/windows/main_window/main_window.h"

#include "common/date_time.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace app::testing {
namespace {

using EditorCommands = AppFixture;

// Returns an empty array when the file cannot be opened, so a comparison with expected bytes fails
// instead of the test reading from a missing file.
QByteArray ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper, so a failed open marks the test
// failed but the caller goes on with the file unwritten.
void WriteFile(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// With an empty catalogue there is no last record to copy from, so the new record gets the fixed
// name "blank", type "game", an empty comment and a link made of the configured GroupSite followed
// by "/group/".
TEST_F(EditorCommands, AddToAnEmptyCatalogueMakesABlankGameOnTheGroupSite) {
  WriteConfig("[Main]\nIsEditor=1\n[Addresses]\nGroupSite=https://groups.example.net\n");
  ASSERT_TRUE(Start());
  const common::DateTime before = common::Now();
  Click("Button1000");
  ASSERT_EQ(State().db.Count(), 1);
  const catalogue::TDBItem& item = State().db.Item(1);
  EXPECT_EQ(item.Name, "blank");
  EXPECT_EQ(item.Typ, "game");
  EXPECT_EQ(item.Comment, "");
  EXPECT_EQ(item.Link, "https://groups.example.net/group/");
  // The exact creation time is unknown, so the date is only checked against a lower bound read
  // before the click, with a small slack.
  EXPECT_GE(item.Date, before - 1e-6);
  EXPECT_EQ(State().current, 1);
  EXPECT_EQ(Position(), "1/1");
}

// Add on a non-empty catalogue copies Typ and Link from the last record, here record 2 with its
// type changed just before, and leaves the name empty; the new record becomes current, shown as
// 3/3.
TEST_F(EditorCommands, AddCopiesTheLastRecordsTypeAndLink) {
  StartEditor({"A", "B"});
  State().db.Item(2).Typ = "program";
  Click("Button1000");
  ASSERT_EQ(State().db.Count(), 3);
  EXPECT_EQ(State().db.Item(3).Name, "");
  EXPECT_EQ(State().db.Item(3).Typ, "program");
  EXPECT_EQ(State().db.Item(3).Link, "http://host/B");
  EXPECT_EQ(Position(), "3/3");
}

TEST_F(EditorCommands, DeleteAsksThenShowsTheRecordNowAtTheNumber) {
  StartEditor({"A", "B", "C"});
  Click("Button2");
  // This Delete runs with no yes/no answer queued, which the test expects to leave all three
  // records in place.
  Click("Button1001");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"})) << "No keeps the record";
  dialogs_.yesNo = {true};
  Click("Button1001");
  // Deleting record 2 of 3 moves C down to number 2, so the panel shows C and the label reads 2/2.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "C");
  EXPECT_EQ(Position(), "2/2");
  EXPECT_EQ(State().current, 2);
  Click("Button2");
  // Next from 2 would give 3, which is past the new count of 2, so it wraps round to record 1.
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "A") << "2 + 1 passes the new count";
}

// Every panel field goes into record 2 (the current one) and Edit5 goes into the catalogue's
// version; record 1 must stay untouched.
TEST_F(EditorCommands, ApplyStoresThePanelIntoTheCurrentRecord) {
  StartEditor({"A", "B"});
  Click("Button2");
  Find<QLineEdit>("Edit1")->setText(QStringLiteral(u"Nový"));
  Find<QLineEdit>("Edit2")->setText("book");
  Find<QPlainTextEdit>("Memo1")->setPlainText("line 1\nline 2");
  Find<QLineEdit>("edit3")->setText("http://elsewhere/");
  Find<QDateTimeEdit>("DateTimePicker2")->setDateTime(ToQDateTime(41000.5));
  Find<QLineEdit>("Edit5")->setText("3.0");
  Click("Button6");
  const catalogue::TDBItem& item = State().db.Item(2);
  // The name is compared as raw bytes, which pins the byte encoding that the non-ASCII text typed
  // into the panel is stored in.
  EXPECT_EQ(item.Name, "Nov\xC3\xBD");
  EXPECT_EQ(item.Typ, "book");
  // A comment typed with \n line breaks is stored with \r\n breaks.
  EXPECT_EQ(item.Comment, "line 1\r\nline 2");
  EXPECT_EQ(item.Link, "http://elsewhere/");
  EXPECT_DOUBLE_EQ(item.Date, 41000.5);
  EXPECT_EQ(State().db.Version(), "3.0");
  EXPECT_EQ(State().db.Item(1).Name, "A");
}

// The record holds bytes that the test treats as invalid text and mixed line breaks; changing only
// the type and applying must leave every other field byte for byte as it was, and the date exactly
// equal.
TEST_F(EditorCommands, ApplyKeepsTheBytesOfFieldsTheUserLeftAlone) {
  WriteConfig("[Main]\nIsEditor=1\n");
  FixtureFile file;
  file.records = {{"Caf\xE9 \xFF", "one\rtwo\r\nthree\n", "ga\x80me", "http://h/\xC0", 40000.123456}};
  WriteData(file);
  ASSERT_TRUE(Start());
  catalogue::TDBItem before = State().db.Item(1);
  Find<QLineEdit>("Edit2")->setText("game");
  Click("Button6");
  const catalogue::TDBItem& after = State().db.Item(1);
  EXPECT_EQ(after.Name, before.Name);
  EXPECT_EQ(after.Comment, before.Comment);
  EXPECT_EQ(after.Link, before.Link);
  EXPECT_EQ(after.Date, before.Date);
  EXPECT_EQ(after.Typ, "game");

  QString name = Find<QLineEdit>("Edit1")->text();
  // Only the leading "Caf" is changed in the displayed text; the rest is written back as shown,
  // and the stored name must still end in the original odd bytes.
  Find<QLineEdit>("Edit1")->setText(name.replace(QStringLiteral("Caf"), QStringLiteral("Bar")));
  Click("Button6");
  EXPECT_EQ(State().db.Item(1).Name, "Bar\xE9 \xFF") << "an edit keeps the invalid bytes it did not touch";
}

// Current is set to 5 with only one record, so Apply finds no record to store the panel into; the
// typed name is lost and only the version is kept.
TEST_F(EditorCommands, ApplyWithoutACurrentRecordOnlyStoresTheVersion) {
  StartEditor({"A"});
  State().current = 5;
  Find<QLineEdit>("Edit1")->setText("changed");
  Find<QLineEdit>("Edit5")->setText("9");
  Click("Button6");
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
  EXPECT_EQ(State().db.Version(), "9");
}

// Create group writes the clipboard text unchanged, encoded as UTF-8, to temp.lnk, reports
// success, then asks for the group address with an empty preset the first time.
TEST_F(EditorCommands, CreateGroupWritesTheClipboardAndAsksForTheAddress) {
  StartEditor({"A"});
  QGuiApplication::clipboard()->setText(QStringLiteral(u"\tSetup.exe\nsize 3 MB\tJan\nŽluť\n"));
  dialogs_.inputAnswers = {QStringLiteral("http://g.example/group/x/")};
  Click("Button12");
  EXPECT_EQ(ReadFile(Path("temp.lnk")), QStringLiteral(u"\tSetup.exe\nsize 3 MB\tJan\nŽluť\n").toUtf8());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Successfully created lnk file."});
  ASSERT_EQ(dialogs_.inputs.size(), 1u);
  EXPECT_EQ(dialogs_.inputs[0].caption, "Enter valid group url...");
  EXPECT_EQ(dialogs_.inputs[0].prompt, "Enter full address here:");
  EXPECT_EQ(dialogs_.inputs[0].preset, "");
  EXPECT_EQ(State().groupAddress, "http://g.example/group/x/");

  // A std::nullopt answer stands for Cancel; the second prompt is preset with the address given
  // before, and cancelling it leaves that address in place.
  dialogs_.inputAnswers = {std::nullopt};
  Click("Button12");
  EXPECT_EQ(dialogs_.inputs[1].preset, "http://g.example/group/x/");
  EXPECT_EQ(State().groupAddress, "http://g.example/group/x/") << "Cancel keeps the address";
}

// An empty clipboard stops the command before any file is written or any message is shown.
TEST_F(EditorCommands, CreateGroupWithoutClipboardTextDoesNothing) {
  StartEditor({"A"});
  QGuiApplication::clipboard()->clear();
  Click("Button12");
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("temp.lnk"))));
}

// The listing is read as pairs of lines, a name then a comment: leading and trailing blanks are
// trimmed from the name, and the comment keeps only the text before its first tab. Each pair asks
// for name, comment and type, and every record gets the group address as its link.
TEST_F(EditorCommands, ProcessGroupTurnsLinePairsIntoRecords) {
  StartEditor({"A"});
  State().groupAddress = "http://g.example/group/x/";
  WriteFile(
      Path("temp.lnk"),
      "\t Setup.exe \r\n\tsize 3 MB\tJanuary\r\nskipped\r\nits comment\r\nTool\r\ncomment\r\nManual.pdf\r\n"
      "the book\r\nLast");
  // Answers are taken in order. A std::nullopt keeps the preset, so "Tool" keeps its default "p"
  // and becomes a program. An uppercase "P" is not "p", so Setup.exe becomes a game. "b" gives a
  // book and "t" gives a theme, and the last name, which has no comment line, gets an empty
  // comment.
  dialogs_.inputAnswers = {std::nullopt, std::nullopt,       QString("P"),   // Setup.exe, type "P"
                           QString(""),                                      // skipped: blank name
                           std::nullopt, QString("changed"), std::nullopt,   // Tool, default "p"
                           std::nullopt, std::nullopt,       QString("b"),   // Manual.pdf
                           std::nullopt, std::nullopt,       QString("t")};  // Last, no comment line
  Click("Button101");
  ASSERT_EQ(State().db.Count(), 5);
  const struct {
    const char* name;
    const char* comment;
    const char* typ;
  } expected[] = {{"Setup.exe", "size 3 MB", "game"},
                  {"Tool", "changed", "program"},
                  {"Manual.pdf", "the book", "book"},
                  {"Last", "", "theme"}};
  // Record 1 is the existing "A", so the four new records are numbers 2 to 5.
  for (int i = 0; i < 4; ++i) {
    const catalogue::TDBItem& item = State().db.Item(i + 2);
    EXPECT_EQ(item.Name, expected[i].name);
    EXPECT_EQ(item.Comment, expected[i].comment);
    EXPECT_EQ(item.Typ, expected[i].typ);
    EXPECT_EQ(item.Link, "http://g.example/group/x/");
  }
  EXPECT_EQ(State().current, 5);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Last");
  ASSERT_GE(dialogs_.inputs.size(), 3u);
  EXPECT_EQ(dialogs_.inputs[0].caption, "Modify name...");
  EXPECT_EQ(dialogs_.inputs[0].prompt, "Enter valid string, blank to discard item...");
  EXPECT_EQ(dialogs_.inputs[1].caption, "Modify comment...");
  EXPECT_EQ(dialogs_.inputs[1].prompt, "Enter valid string...");
  EXPECT_EQ(dialogs_.inputs[1].preset, "size 3 MB");
  EXPECT_EQ(dialogs_.inputs[2].caption, "Set type...");
  EXPECT_EQ(dialogs_.inputs[2].prompt, "Program (p) or Game (anything else)?");
  EXPECT_EQ(dialogs_.inputs[2].preset, "p");
  // There are 3 + 1 + 3 + 3 + 3 = 13 prompts: the blank name ends its pair after the first
  // question.
  EXPECT_EQ(dialogs_.inputs.size(), 13u) << "a discarded pair asks only for the name";
}

// Without temp.lnk the command shows exactly one error; once the file exists, a missing group
// address gives a warning and no records are added.
TEST_F(EditorCommands, ProcessGroupNeedsTheFileThenTheAddress) {
  StartEditor({"A"});
  Click("Button101");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_FALSE(dialogs_.messages[0].text.isEmpty());

  WriteFile(Path("temp.lnk"), "name\ncomment\n");
  Click("Button101");
  EXPECT_EQ(dialogs_.messages.back().text, "Sorry, but you have to fill group address first.");
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Warning);
  EXPECT_EQ(State().db.Count(), 1);
}

// Save replaces the chosen ".dat" extension with ".lmo", so copy.dat is never written; the saved
// script start text comes back with \r\n breaks and a trailing line break.
TEST_F(EditorCommands, SaveAndLoadRoundTripThroughTheDialogs) {
  StartEditor({"A", "B"});
  State().db.Item(2).Name = "B\xE9";
  State().scriptTexts.SetStart("main()\n{\n}");
  dialogs_.files = {QString::fromStdString(Path("copy.dat"))};
  Click("Button14");
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs_.fileDialogs[0].title, "Save a lumarest data file...");
  EXPECT_EQ(dialogs_.fileDialogs[0].filter, "Lumarest datafiles|*.lmo|All Files|*.*");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("copy.dat"))));
  const LoadedFile saved = ReadDataFile(Path("copy.lmo"));
  ASSERT_EQ(saved.db->Count(), 2);
  EXPECT_EQ(saved.db->Item(2).Name, "B\xE9");
  EXPECT_EQ(saved.scripts.start, "main()\r\n{\r\n}\r\n");

  // The record is deleted straight in the database, bypassing the window, so the load that follows
  // is what brings both records back.
  State().db.DeleteItem(1);
  dialogs_.files = {QString::fromStdString(Path("copy.lmo"))};
  Click("Button13");
  EXPECT_EQ(dialogs_.fileDialogs[1].title, "Load a lumarest data file...");
  EXPECT_EQ(dialogs_.fileDialogs[1].filter, "Lumarest datafiles|*.lmo|All Files|*.*");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B\xE9"}));
  EXPECT_EQ(Position(), "1/2") << "the panel is not refreshed by a load";
  EXPECT_EQ(State().scriptTexts.ForSaving().start, "main()\r\n{\r\n}\r\n") << "the texts for saving stay";
}

TEST_F(EditorCommands, SaveWithoutExtensionAddsLmoAndCancelDoesNothing) {
  StartEditor({"A"});
  dialogs_.files = {std::nullopt, QString::fromStdString(Path("plain"))};
  Click("Button14");
  EXPECT_TRUE(QDir(folder_.path()).entryList({"*.lmo"}).contains("data.lmo"));
  Click("Button14");
  EXPECT_EQ(ReadDataFile(Path("plain.lmo")).db->Count(), 1);
}

// The dialog asks before replacing the name as typed; the .lmo file that a name typed without
// the extension names is asked about as well.
TEST_F(EditorCommands, SaveAsksBeforeReplacingTheLmoFileOfANameWithoutExtension) {
  StartEditor({"A"});
  WriteFile(Path("plain.lmo"), "old");
  dialogs_.files = {QString::fromStdString(Path("plain")), QString::fromStdString(Path("plain"))};
  dialogs_.yesNo = {false, true};
  Click("Button14");
  // A refused replace shows only this one question and leaves the old bytes in the file; the
  // second save, answered Yes, writes a real data file over it.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "plain.lmo already exists.\nDo you want to replace it?");
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ReadFile(Path("plain.lmo")), "old");
  Click("Button14");
  EXPECT_EQ(ReadDataFile(Path("plain.lmo")).db->Count(), 1);
}

}  // namespace
}  // namespace app::testing
