/*
 * Tests the special functions window and the updaters window's Escape key against a four-record
 * catalogue built in SetUp. The records' dates are 0, one year back, and either side of the
 * 10000-day line from today_; their links differ in scheme, case and trailing slash. Press clicks
 * a button inside the special functions window, while Links and Date read records back by number.
 * dialogs_ records each confirmation and report, so tests can check both the records changed and
 * the counts the window claims.
 */
#include "app_fixture.h"

#include "app/windows/main_window/main_window.h"
#include "app/windows/special_functions_window.h"
#include "app/windows/updaters_window.h"

#include "common/date_time.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace app::testing {
namespace {

class SpecialFunctions : public AppFixture {
 protected:
  void SetUp() override {
    WriteConfig("[Main]\nIsEditor=1\n");
    FixtureFile file;
    // Dates are counted back from today_: record 3 is 10001 days old and record 4 exactly 10000.
    // Links "abc/", "", "http:/" and an upper-case one test each link rewrite.
    file.records = {{"never", "", "game", "abc/", 0},
                    {"last year", "", "game", "HTTP://Host/Path", today_ - 365},
                    {"ancient", "", "game", "", today_ - 10001},
                    {"edge", "", "game", "http:/", today_ - 10000}};
    WriteData(file);
    ASSERT_TRUE(Start());
    // Lets the "Go on?" confirmations proceed without a scripted answer for each.
    dialogs_.yesWhenEmpty = true;
  }
  // Plain Click looks in the main window, so this overload targets the special functions window.
  void Press(const char* button) { Click(app_->SpecialFunctions(), button); }
  std::vector<std::string> Links() const {
    std::vector<std::string> links;
    // Records are numbered from 1 to Count().
    for (int n = 1; n <= app_->State().db.Count(); ++n) links.push_back(app_->State().db.Item(n).Link);
    return links;
  }
  common::DateTime Date(int n) { return State().db.Item(n).Date; }
};

TEST_F(SpecialFunctions, WindowStaysOnTopAndIsOpenedFromTheEditorColumn) {
  TForm6& window = app_->SpecialFunctions();
  EXPECT_EQ(window.windowTitle(), "Special automated functions");
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window.isModal());
  // "spcfnc" is a widget in the main window; clicking it must show the tool window.
  Click("spcfnc");
  EXPECT_TRUE(window.isVisible());
}

TEST_F(SpecialFunctions, EscapeClosesTheToolWindows) {
  for (QWidget* window :
       std::initializer_list<QWidget*>{&app_->SpecialFunctions(), &app_->UpdatersEditor()}) {
    window->show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
  }
}

// Every record, whatever its old date, gets today_ - 1. The confirmation counts all 4 records
// before anything changes.
TEST_F(SpecialFunctions, MarkWithDateDatesEveryRecordYesterday) {
  Press("Button1");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Date(n), today_ - 1);
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"\"Mark with date\" will change 4 records of 4. Go on?",
                                           "Successfully replaced.\n4 records changed."}));
}

TEST_F(SpecialFunctions, RepairLinksPrefixesWhatNamesNoScheme) {
  Press("Button2");
  EXPECT_EQ(Links(),
            (std::vector<std::string>{"http://abc/", "HTTP://Host/Path", "http://", "http://http:/"}));
  EXPECT_EQ(dialogs_.Told(), QStringList{"3 records changed."});
}

// Dates 0 and today_ - 10001 are more than 10000 days back and become today_ - 1, giving 2
// changes.
TEST_F(SpecialFunctions, MarkInvalidWithTodayOnlyTouchesDatesOlderThanTenThousandDays) {
  Press("Button3");
  EXPECT_EQ(Date(1), today_ - 1);
  EXPECT_EQ(Date(2), today_ - 365);
  EXPECT_EQ(Date(3), today_ - 1);
  EXPECT_EQ(Date(4), today_ - 10000) << "exactly 10000 days is not more";
  EXPECT_EQ(dialogs_.Told(),
            QStringList{"Successfully validated invalids with today date.\n2 records changed."});
}

// The window was made the day before: the buttons take the day they are pressed on.
TEST_F(SpecialFunctions, AfterMidnightTheButtonsDateByTheNewDay) {
  // Advancing today_ after SetUp acts as the date passing midnight while the window stays open.
  const common::DateTime setUpDay = today_;
  today_ += 1;
  Press("Button3");
  EXPECT_EQ(Date(4), setUpDay) << "10000 days old at set-up, 10001 at the press";
  EXPECT_EQ(Date(2), setUpDay - 365);
  today_ += 1;
  Press("Button1");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Date(n), setUpDay + 1) << n;
}

TEST_F(SpecialFunctions, LowercaseAndTrailingSlashRewriteLinks) {
  Press("Button4");
  EXPECT_EQ(Links(), (std::vector<std::string>{"abc/", "http://host/path", "", "http:/"}));
  Press("Button5");
  EXPECT_EQ(Links(), (std::vector<std::string>{"abc/", "http://host/path/", "", "http:/"}));
  EXPECT_EQ(dialogs_.Told(), (QStringList{"Operation successfull.\n1 record changed.",
                                          "Operation successfull.\n1 record changed."}));
}

// Only "ancient" and "never" hold "n". The list is sorted by name, so record 3 comes before record
// 1, and the deletion must remove those two record numbers, not the first two rows.
TEST_F(SpecialFunctions, DeleteSearchContentDeletesExactlyTheListedRecords) {
  Find<QLineEdit>("Edit4")->setText("n");
  Click("Button4");
  ASSERT_EQ(Main().ResultNumbers(), (std::vector<int>{3, 1})) << "sorted by name: ancient, never";
  Press("Button6");
  EXPECT_EQ(Names(), (std::vector<std::string>{"last year", "edge"}));
  EXPECT_EQ(dialogs_.Told(), QStringList{"All desired items are successfully deleted.\n2 records deleted."});
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Information);
}

// The file name is taken from the scripted save dialog. The first 6 bytes checked are the version
// field "1.0" and the record count 4, each ending with a zero byte.
TEST_F(SpecialFunctions, SaveUnpackedWritesThePlainTextUnderTheTypedName) {
  dialogs_.files = {QString::fromStdString(Path("plain.txt"))};
  Press("Button7");
  EXPECT_EQ(dialogs_.fileDialogs.at(0).title, "Save a lumarest data file...");
  QFile plain(QString::fromStdString(Path("plain.txt")));
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      plain.readAll().startsWith(QByteArray("1.0\0"
                                            "4\0"
                                            "0\0",
                                            6)));
}

TEST_F(SpecialFunctions, LoadOldDataFileUsesTheOpenDialog) {
  // A cancelled open dialog must leave the four loaded records in place.
  dialogs_.files = {std::nullopt};
  Press("Button8");
  EXPECT_EQ(dialogs_.fileDialogs.at(0).title, "Load a lumarest data file...");
  EXPECT_EQ(State().db.Count(), 4);
}

}  // namespace
}  // namespace app::testing
