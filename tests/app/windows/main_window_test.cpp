/*
 * Tests that drive the main window through AppFixture. StartEditor or Start loads a catalogue,
 * Click presses a named widget, Find looks up a child widget, and Position reads the position
 * text. dialogs_ supplies scripted answers and records each input box and message. desktop_
 * records every address handed to it and can be set to fail. Each test acts on the window and then
 * checks the visible widgets and State(), which holds the current record number and the catalogue.
 */
#include "app_fixture.h"

#include "app/ui/date_display.h"
#include "app/ui/screenful.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/script_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace app::testing {
namespace {

using MainWindow = AppFixture;

// The catalogue starts on record 1, so Button3 wraps back to 3/3 ("C"). Button2 then wraps forward
// to "A", and a second press reaches 2/3.
TEST_F(MainWindow, NextAndPrevWrapAround) {
  StartEditor({"A", "B", "C"});
  Click("Button3");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "C");
  EXPECT_EQ(Position(), "3/3");
  Click("Button2");
  EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "A");
  Click("Button2");
  EXPECT_EQ(Position(), "2/3");
  EXPECT_EQ(Find<QPlainTextEdit>("Memo1")->toPlainText(), "about B");
  EXPECT_EQ(Find<QLineEdit>("edit3")->text(), "http://host/B");
  EXPECT_EQ(Find<QLabel>("Label17")->text(), "http://host/B");
}

// Typing 0 into the goto box changes the position text to "empty database", which is much longer
// than "1/3". The buttons on either side must not move when that happens.
TEST_F(MainWindow, PrevAndNextKeepTheirPlaceWhateverThePositionSays) {
  StartEditor({"A", "B", "C"});
  // The window has to be shown and its events processed before pos() reports laid-out places
  // rather than defaults.
  Main().show();
  QApplication::processEvents();
  const QPoint prev = Find("Button3")->pos();
  const QPoint next = Find("Button2")->pos();
  dialogs_.inputAnswers = {QString("0")};
  Click("Button8");
  QApplication::processEvents();
  ASSERT_EQ(Position(), "empty database");
  EXPECT_EQ(Find("Button3")->pos(), prev);
  EXPECT_EQ(Find("Button2")->pos(), next);
}

// Start() without StartEditor loads no records. Both browse buttons must leave the position at
// "empty database" and the name field blank.
TEST_F(MainWindow, BrowsingAnEmptyCatalogueShowsEmptyDatabase) {
  ASSERT_TRUE(Start());
  for (const char* button : {"Button3", "Button2"}) {
    Click(button);
    EXPECT_EQ(Position(), "empty database") << button;
    EXPECT_TRUE(Find<QLineEdit>("Edit1")->text().isEmpty());
  }
}

// One goto answer and the record number it should lead to. Here 0 means no record is shown.
struct GotoCase {
  const char* label;
  std::optional<QString> answer;  // nullopt: Cancel
  int current;                    // -1: the answer is refused
};
// Makes gtest print only the case label in its failure output.
void PrintTo(const GotoCase& c, std::ostream* out) {
  *out << c.label;
}

class GotoItem : public AppFixture, public ::testing::WithParamInterface<GotoCase> {};

// Button2 first moves to record 2, so a refused answer can be seen to leave the current record
// where it was.
TEST_P(GotoItem, ClampsOrRefusesTheAnswer) {
  StartEditor({"A", "B", "C"});
  Click("Button2");
  dialogs_.inputAnswers = {GetParam().answer};
  Click("Button8");
  ASSERT_EQ(dialogs_.inputs.size(), 1u);
  EXPECT_EQ(dialogs_.inputs[0].caption, "Goto DB item no...");
  EXPECT_EQ(dialogs_.inputs[0].prompt, "Enter valid item index (integer)");
  EXPECT_EQ(dialogs_.inputs[0].preset, "0");
  if (GetParam().current < 0) {
    EXPECT_EQ(dialogs_.Texts(), QStringList{"You entered invalid DB item no."});
    EXPECT_EQ(State().current, 2);
    EXPECT_EQ(Position(), "2/3");
    return;
  }
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(State().current, GetParam().current);
  // Record 0 shows the empty-database text; any other record shows "n/3".
  EXPECT_EQ(Position(),
            GetParam().current == 0 ? QString("empty database") : QString("%1/3").arg(GetParam().current));
  if (GetParam().current == 0) {
    EXPECT_TRUE(Find<QLineEdit>("Edit1")->text().isEmpty());
  }
}

// "0x2" shows hexadecimal is accepted. 99 clamps down to the count, 3. "-4" and Cancel both end at
// 0. "4294967297" is 2^32+1, which would be 1 if cut to 32 bits; it is refused instead.
INSTANTIATE_TEST_SUITE_P(Answers, GotoItem,
                         ::testing::Values(GotoCase{"last", "3", 3}, GotoCase{"first", "1", 1},
                                           GotoCase{"hexadecimal", "0x2", 2},
                                           GotoCase{"above_count", "99", 3}, GotoCase{"zero", "0", 0},
                                           GotoCase{"negative", "-4", 0}, GotoCase{"cancel", std::nullopt, 0},
                                           GotoCase{"word", "two", -1}, GotoCase{"empty", "", -1},
                                           GotoCase{"beyond_int", "4294967297", -1}),
                         [](const auto& info) { return std::string(info.param.label); });

// Every name holds "a", so the search lists all three records. Picking a row must select that
// row's record even after the list has been re-sorted.
TEST_F(MainWindow, PickingAResultShowsItsRecordWhateverTheOrder) {
  StartEditor({"bravo", "Alpha", "charlie"});
  Find<QLineEdit>("Edit4")->setText("a");
  Click("Button4");
  auto* list = Find<QTreeWidget>("lb1");
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(Find<QLabel>("Label14")->text(), "Result count: 3");
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Alpha") << "sorted by name, ascending, at start";

  list->header()->sectionClicked(0);  // the first click on the current column turns it round
  EXPECT_EQ(list->topLevelItem(0)->text(0), "charlie");
  // A second click on the same column brings back the ascending order.
  list->header()->sectionClicked(0);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Alpha");

  // Column 4 holds the record number. The selected record must match it, not the row index.
  for (int row = 0; row < 3; ++row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    emit list->itemClicked(item, 0);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), item->text(0));
    EXPECT_EQ(QString::number(State().current), item->text(4));
  }
}

// Column 4 is the hidden record-number column. Clicking it leaves the order as it was. The next
// search lists records in file order: bravo (1), Alpha (2), charlie (3).
TEST_F(MainWindow, RecordNumberColumnKeepsTheListAndLaterSearchesInRecordOrder) {
  StartEditor({"bravo", "Alpha", "charlie"});
  Find<QLineEdit>("Edit4")->setText("a");
  Click("Button4");
  auto* list = Find<QTreeWidget>("lb1");
  Main().lb1ColumnClick(4);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Alpha") << "a click on No sorts nothing";
  Click("Button4");
  EXPECT_EQ(list->topLevelItem(0)->text(0), "bravo");
  EXPECT_TRUE(list->isColumnHidden(4));
}

// "mat" matches mato and matrix but not other. The Shift modifier is set so the test also shows
// that a modifier does not stop the search.
TEST_F(MainWindow, ReleasingEnterInTheKeywordFieldSearches) {
  StartEditor({"mato", "matrix", "other"});
  auto* keywords = Find<QLineEdit>("Edit4");
  keywords->setText("mat");
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Clearing the list each round means the count after release can only come from that key's own
    // search.
    Find<QTreeWidget>("lb1")->clear();
    QKeyEvent press(QEvent::KeyPress, key, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ShiftModifier);
    // The list must still be empty after the press, so the search is triggered on release alone.
    QApplication::sendEvent(keywords, &press);
    EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 0) << "pressing alone does not search";
    QApplication::sendEvent(keywords, &release);
    EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 2);
  }
}

// With CheckBox5 on, "Game" matches only "Game One", not "game two".
TEST_F(MainWindow, SearchTakesEveryCriterionFromTheWindow) {
  StartEditor({"Game One", "game two", "Tool"});
  Find<QLineEdit>("Edit4")->setText("Game");
  Find<QCheckBox>("CheckBox5")->setChecked(true);
  Click("Button4");
  EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 1) << "case sensitive";
  Find<QCheckBox>("CheckBox5")->setChecked(false);
  Find<QLineEdit>("Edit4")->setText("two host");
  Find<QCheckBox>("CheckBox4")->setChecked(true);
  Find<QRadioButton>("RadioAnd")->setChecked(true);
  Click("Button4");
  EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 0) << "AND wants every field";
  // The single keyword "host" is in every link but in no name. AND finds nothing, while OR below
  // finds all three records.
  Find<QLineEdit>("Edit4")->setText("host");
  Click("Button4");
  EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 0) << "no name holds host";
  Find<QRadioButton>("RadioOr")->setChecked(true);
  Click("Button4");
  EXPECT_EQ(Find<QTreeWidget>("lb1")->topLevelItemCount(), 3);
}

TEST_F(MainWindow, LinkButtonsHandTheAddressToTheDesktop) {
  WriteConfig("[Main]\nIsEditor=1\n");
  FixtureFile file;
  file.records = {{"A", "", "game", "http://h.example/group/abc/files/x.zip", 40000},
                  {"B", "", "game", "http://h.example/group/abc", 40000}};
  WriteData(file);
  ASSERT_TRUE(Start());
  Click("Button10");
  Click("Button11");
  EXPECT_EQ(desktop_.opened,
            (QStringList{"http://h.example/group/abc/files/x.zip", "http://h.example/group/abc/"}));
  // Record 2's link has no "/files/" part, so Button11 opens nothing there.
  Click("Button2");
  Click("Button11");
  EXPECT_EQ(desktop_.opened.size(), 2) << "no page to open";
  // When the desktop refuses the address, the window reports the error with a message box.
  desktop_.succeeds = false;
  Click("Button10");
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Error occured, sorry."});
}

// A catalogue's link may hold any text: only web and mail addresses reach the desktop, as written.
TEST_F(MainWindow, OnlyWebAddressesOpenAndExactlyAsWritten) {
  // IsEditor=1 starts the window in editor mode, as the other editor tests here do.
  WriteConfig("[Main]\nIsEditor=1\n");
  FixtureFile file;
  for (const char* link : {"HTTP://X.ORG", "file:///etc/passwd", "abc/", "/usr/share/applications/x.desktop",
                           "https://h/a b", "mailto:keepers@h", "ftp://h/f.zip", "javascript:alert(1)"}) {
    file.records.push_back({"A", "", "game", link, 40000});
  }
  WriteData(file);
  ASSERT_TRUE(Start());
  // Each round opens the current record's link and then steps to the next record, so all eight
  // links are tried once. The four refused ones each produce one error message.
  for (size_t i = 0; i < file.records.size(); ++i) {
    Click("Button10");
    Click("Button2");
  }
  EXPECT_EQ(desktop_.opened,
            (QStringList{"HTTP://X.ORG", "https://h/a b", "mailto:keepers@h", "ftp://h/f.zip"}));
  EXPECT_EQ(dialogs_.Texts(), QStringList(4, "Error occured, sorry."));
}

// The three addresses come from the [Addresses] section of the config. The database site gets a
// fixed query appended, and the mail address gets "mailto:" put in front.
TEST_F(MainWindow, CommandPanelAndBottomBarOpenTheMaintainersAddresses) {
  WriteConfig(
      "[Addresses]\nWebPage=https://cat.example.com/\nMail=keepers@cat.example.com\n"
      "DatabaseSite=https://db.example.com/\n");
  ASSERT_TRUE(Start());
  // Start may already have posted messages, so they are cleared to make the count below only
  // reflect these clicks.
  dialogs_.messages.clear();
  Click("SpeedButton3");
  Main().Label25Click();
  Main().Label10Click();
  EXPECT_EQ(desktop_.opened, (QStringList{"https://db.example.com/database?method=addRecord&tbl=1",
                                          "https://cat.example.com/", "mailto:keepers@cat.example.com"}));
  // Only SpeedButton3 warns; the two labels open their addresses silently.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(dialogs_.messages[0].text,
            "Please proceed this operation only once!, because you will recieve multiple mails.");
  // Button7 shows the about text, which must start with the program's name and version line.
  Click("Button7");
  EXPECT_TRUE(dialogs_.messages.back().text.startsWith("Lumarest data SEARCH ENGINE v0.16.2a.\n"));
}

// Stamp 40000 shows as 6 July 2009 in the locale's short date format. The fraction .75 of a day is
// 18 hours, so 40000.75 adds 18:00 in LongTimeFormat(). A whole number, which is midnight, shows
// the date alone.
TEST_F(MainWindow, DateStampShowsTheTimeUnlessItIsMidnight) {
  WriteConfig("[Main]\nIsEditor=1\n");
  FixtureFile file;
  file.records = {{"A", "", "game", "", 40000}};
  WriteData(file);
  ASSERT_TRUE(Start());
  const QLocale locale;
  const QString date = locale.toString(QDate(2009, 7, 6), QLocale::ShortFormat);
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "Date Stamp: " + date);
  State().db.Item(1).Date = 40000.75;
  // Changing the date in State() does not refresh the label, so ShowRecord(1) redraws it.
  Main().ShowRecord(1);
  EXPECT_EQ(Find<QLabel>("Label9")->text(),
            "Date Stamp: " + date + " " + locale.toString(QTime(18, 0), LongTimeFormat()));
}

TEST_F(MainWindow, ProgrammableButtonsStartHidden) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Find("Button1")->isHidden());
  EXPECT_TRUE(Find("Button5")->isHidden());
}

// The reproduction: a megabytes-long link froze the viewer while its label laid the whole text out,
// and the script editor laid out both scripts though a viewer never opens it.
TEST_F(MainWindow, AHugeLinkShowsAScreenfulAndTheScriptEditorWaitsToBeOpened) {
  WriteConfig("[Scripts]\nRun=never\n");
  FixtureFile file;
  const std::string link = "http://h.example/" + std::string(5 << 20, 'x');
  file.records = {{"Huge", "", "game", link, 40000}};
  file.scripts = {"main()\r\n{\r\n}\r\n", ""};
  WriteData(file);
  ASSERT_TRUE(Start());
  // The script editor is created on first use by ScriptEditor(), and is then parented to the main
  // window.
  EXPECT_EQ(Main().findChild<TForm8*>(), nullptr) << "no script editor until it is opened";
  const QString label = Find<QLabel>("Label17")->text();
  EXPECT_EQ(label.size(), kScreenfulChars + 1);
  EXPECT_TRUE(label.startsWith("http://h.example/xxx"));
  EXPECT_TRUE(label.endsWith(QChar(0x2026)));
  Find<QLineEdit>("Edit4")->setText("Huge");
  Click("Button4");
  auto* list = Find<QTreeWidget>("lb1");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  // Column 3 of the result list is shortened the same way as the label.
  EXPECT_EQ(list->topLevelItem(0)->text(3).size(), kScreenfulChars + 1);
  EXPECT_EQ(State().db.Item(1).Link, link) << "the record keeps the whole link";
  TForm8& editor = app_->ScriptEditor();
  EXPECT_EQ(Main().findChild<TForm8*>(), &editor);
}

}  // namespace
}  // namespace app::testing
