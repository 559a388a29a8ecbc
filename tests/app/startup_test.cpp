/*
 * Runs the whole program through AppFixture to check what start-up makes of config.ini and the
 * data file: viewer or editor mode, the first record shown, the counters and the date criterion,
 * the messages for a missing, damaged or unreadable catalogue, code-page decoding and the question
 * asked on closing. Each test writes its files into the fixture's folder before Start. It then
 * reads widgets by object name and the messages recorded by the fixture's dialog service.
 */
#include "app_fixture.h"

#include "app/ui/date_display.h"
#include "app/windows/main_window/main_window.h"
#include "catalogue/message_sink.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace app::testing {
namespace {

using StartUp = AppFixture;

// Two records whose links differ only in letter case, so the distinct-link counter reads 1. The
// first record carries the larger date value (41000 against 40000), which is the one the date
// criterion must take.
FixtureFile TwoRecords() {
  FixtureFile file;
  file.version = "2.1";
  file.records = {{"Alpha", "first", "game", "http://a.example/x", 41000},
                  {"Beta", "second", "program", "http://A.EXAMPLE/X", 40000}};
  return file;
}

TEST_F(StartUp, WithoutConfigItIsTheViewerOnTheLoadedCatalogue) {
  WriteData(TwoRecords());
  ASSERT_TRUE(Start());
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(Main().windowTitle(), "LUMAREST search engine");
  EXPECT_TRUE(Find("Panel7")->isHidden());
  EXPECT_TRUE(Find("Label21")->isHidden());
  EXPECT_TRUE(Find("DateTimePicker2")->isHidden());
  EXPECT_EQ(State().current, 1);
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "Alpha");
  EXPECT_EQ(Position(), "1/2");
  EXPECT_EQ(Find<QLabel>("Label16")->text(), "1") << "links differing only in case count once";
  EXPECT_EQ(Find<QLabel>("Label26")->text(), "2.1");
  const QDateTime criterion = Find<QDateEdit>("DateTimePicker1")->dateTime();
  EXPECT_EQ(criterion.date(), ToQDateTime(41000).date())
      << "the latest record date, also when it is long past";
  EXPECT_EQ(criterion.time(), QTime(15, 10, 4));
}

// Each parameter is the whole text of config.ini, and every one of them must turn the program into
// the editor.
class EditorConfig : public AppFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorConfig, KeepsTheEditorCaptionAndColumn) {
  WriteConfig(GetParam());
  WriteData(TwoRecords());
  ASSERT_TRUE(Start());
  // The trailing "[*]" is Qt's placeholder for the window-modified mark; it shows nothing until
  // the window is marked modified.
  EXPECT_EQ(Main().windowTitle(), "Lumarest EDITOR - data.lmo[*]");
  EXPECT_FALSE(Find("Panel7")->isHidden());
  EXPECT_FALSE(Find("DateTimePicker2")->isHidden());
  EXPECT_FALSE(Find("Label21")->isHidden());
}

// The section and key match without regard to case, CRLF line ends and spaces around '=' are
// accepted, and any nonzero number counts as true, hexadecimal or negative.
INSTANTIATE_TEST_SUITE_P(
    Values, EditorConfig,
    ::testing::Values("[Main]\nIsEditor=1\n", "[MAIN]\r\nisEditor = 0x2\r\n", "[Main]\nIsEditor=-1\n"),
    [](const auto& info) {
      // gtest test names allow only letters, digits and underscores, so each case gets a plain
      // word instead of its config text.
      return std::string(info.index == 0 ? "one" : info.index == 1 ? "hexadecimal" : "negative");
    });

TEST_F(StartUp, ZeroOrTextIsEditorStaysViewer) {
  // Zero and a word that is not a number both leave the viewer, so "yes" is not read as true.
  for (const char* config : {"[Main]\nIsEditor=0\n", "[Main]\nIsEditor=yes\n"}) {
    WriteConfig(config);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Main().windowTitle(), "LUMAREST search engine") << config;
  }
}

// With no data file written, only the one warning naming the missing path comes up, and every
// counter starts from zero.
TEST_F(StartUp, MissingDataFileWarnsOnceAndLeavesAnEmptyCatalogue) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(
      dialogs_.messages[0].text,
      "Program cannot find proper datafile, please use button \"Load From File\" and find it by yourself.\n\n"
      "Missing: " +
          QString::fromStdString(Path("data.lmo")));
  EXPECT_EQ(State().current, 0);
  EXPECT_EQ(State().db.Count(), 0);
  EXPECT_EQ(Position(), "0/0");
  EXPECT_EQ(Find<QLabel>("Label16")->text(), "0");
}

// The criterion starts as today; only a load that read records moves it.
TEST_F(StartUp, WithoutRecordsTheDateCriterionIsToday) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Find<QDateEdit>("DateTimePicker1")->date(), ToQDateTime(today_).date()) << "no data file";
  // An empty FixtureFile is a readable catalogue without records, the second case the comment
  // above names.
  WriteData(FixtureFile{});
  ASSERT_TRUE(Start());
  EXPECT_EQ(Find<QDateEdit>("DateTimePicker1")->date(), ToQDateTime(today_).date()) << "no records";
}

TEST_F(StartUp, DamagedDataFileIsReportedByTheLoaderAndTheProgramGoesOn) {
  QFile damaged(QString::fromStdString(Path("data.lmo")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The length is given explicitly because the leading bytes contain zeros, which would end a
  // C-string write early.
  damaged.write("\x10\x00\x00\x00garbage that is no compressed catalogue", 44);
  damaged.close();
  ASSERT_TRUE(Start());
  EXPECT_EQ(dialogs_.Texts(), QStringList{catalogue::kLoadFailedMessage});
  EXPECT_EQ(Main().windowTitle(), "LUMAREST search engine");
}

TEST_F(StartUp, UnexpectedFailureWhileLoadingEndsTheProgram) {
  QFile damaged(QString::fromStdString(Path("data.lmo")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("junk");
  damaged.close();
  // failOn is set to the loader's own message, so showing it fails. Start must then return false,
  // with the corrupted-file error as the last message.
  dialogs_.failOn = catalogue::kLoadFailedMessage;
  EXPECT_FALSE(Start());
  ASSERT_FALSE(dialogs_.messages.empty());
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Error);
  EXPECT_EQ(dialogs_.messages.back().text, "Sorry but you've got corupted data file.");
}

TEST_F(StartUp, LoadedScriptsBecomeTheTextsASaveWrites) {
  FixtureFile file = TwoRecords();
  // The start script has LF line ends and no final newline, while the finish script is already
  // CRLF with a final CRLF.
  file.scripts = {"main()\n{\n}", "main()\r\n{\r\n  canclose = true;\r\n}\r\n"};
  WriteData(file);
  ASSERT_TRUE(Start());
  // storedScripts keeps the loaded text unchanged. ForSaving converts the start script to CRLF and
  // adds a trailing CRLF, and passes the finish script, already in that form, through as it is.
  EXPECT_EQ(State().storedScripts.start, file.scripts.start);
  EXPECT_EQ(State().scriptTexts.ForSaving().start, "main()\r\n{\r\n}\r\n");
  EXPECT_EQ(State().scriptTexts.ForSaving().finish, file.scripts.finish);
}

TEST_F(StartUp, CodePageFromConfigShowsACatalogueMadeOnWindows) {
  // CodePage names the encoding used to decode record bytes for display and to encode edited text
  // back into them.
  WriteConfig("[Main]\nIsEditor=1\nCodePage=windows-1250\n");
  FixtureFile file;
  // The literal is split so that a hex escape cannot swallow the next letters: "\xE8" followed
  // directly by "esky" would read the 'e' as another hex digit.
  file.records = {
      {"\x8A"
       "koda \xE8"
       "esky",
       "", "game", "", 40000}};
  WriteData(file);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), QStringLiteral(u"Škoda česky"));
  Find<QLineEdit>("Edit1")->setText(QStringLiteral(u"Škoda"));
  // After Button6 the edited name is stored back in record 1 as code-page bytes, not as UTF-8.
  Click("Button6");
  EXPECT_EQ(State().db.Item(1).Name,
            "\x8A"
            "koda");
}

// One close scenario: its test name, the config.ini text and the answer given to the quit
// question.
struct CloseCase {
  const char* label;
  const char* config;
  bool answer;
};
void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.label;
}

class CloseQuery : public AppFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuery, AsksAndFollowsTheAnswer) {
  WriteConfig(GetParam().config);
  FixtureFile file = TwoRecords();
  // Not run: the viewer cases forbid scripts, and the editor runs none and asks nothing about them.
  file.scripts.finish = "main()\r\n{\r\n  canclose = true;\r\n}\r\n";
  WriteData(file);
  ASSERT_TRUE(Start());
  Main().show();
  // The one queued answer goes to the quit question. close() returns true only for Yes, and after
  // a No the window stays visible.
  dialogs_.yesNo = {GetParam().answer};
  EXPECT_EQ(Main().close(), GetParam().answer);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Sure you want to quit Lumarest?");
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(Main().isVisible(), !GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Modes, CloseQuery,
                         ::testing::Values(CloseCase{"viewer_yes", "[Scripts]\nRun=never\n", true},
                                           CloseCase{"viewer_no", "[Scripts]\nRun=never\n", false},
                                           CloseCase{"editor_yes", "[Main]\nIsEditor=1\n", true},
                                           CloseCase{"editor_no", "[Main]\nIsEditor=1\n", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app::testing
