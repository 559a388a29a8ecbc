// The windows on a real X server of the test's own, with a window manager (openbox) that frames
// and places them as on a desktop. CTest runs every case twice, on a 1024 x 768 and on a
// 1280 x 1024 screen (--screen=WxH), each in a process of its own; the layout's cases also on a
// 1920 x 1080 screen at twice the size (--scale=2).
#include "app_fixture.h"

#include "app/ui/window_placement.h"
#include "app/windows/help_window.h"
#include "app/windows/mail_window.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/script_editor_window.h"
#include "app/windows/special_functions_window.h"
#include "app/windows/updaters_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

// Xlib's macros last, after every Qt header.
#include "x_session.h"

namespace app::testing {
namespace {

// The X server, the window manager and the Qt application on them, for the whole test program.
class ScreenEnvironment final : public ::testing::Environment {
 public:
  // Both values stay as text: screen is "WxH" as given by --screen=, and scale goes unchanged into
  // QT_SCALE_FACTOR.
  ScreenEnvironment(std::string screen, std::string scale)
      : screen_(std::move(screen)), scale_(std::move(scale)) {}

  // Runs once before any test. The X server comes first, and the two variables are set before the
  // QApplication is made, because Qt reads the platform and the scale factor when the application
  // starts.
  void SetUp() override {
    server_ = std::make_unique<desktop_test::XServer>(true, screen_);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_SCALE_FACTOR", scale_.c_str(), 1);
    // Static, because QApplication keeps argc and argv for its whole life, and locals would be
    // gone once SetUp returns.
    static int argc = 1;
    static char name[] = "test_app_screen";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override {
    application_.reset();  // before its X server goes
    // The server goes last, once nothing is connected to it.
    server_.reset();
  }

 private:
  std::string screen_;
  std::string scale_;
  // One server per process, shared by every test in it.
  std::unique_ptr<desktop_test::XServer> server_;
  std::unique_ptr<QApplication> application_;
};

// The primary screen's area left for windows, without what the window manager reserves. Every
// on-screen and centring check measures against this area.
QRect Available() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

// Shown and framed by the window manager.
void ShowFramed(QWidget& window) {
  // Exposure can come before the window manager has put its frame round the window. Until the
  // frame is there, frameGeometry equals geometry, so the second wait keeps tests from measuring
  // an unframed window. Callers wrap this in ASSERT_NO_FATAL_FAILURE, because an ASSERT in a void
  // helper only leaves the helper.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 5000))
      << "the window manager framed no window";
}

void ExpectFullyOnScreen(const QWidget& window) {
  // The frame, title bar included, must lie inside the available area. The message gives position
  // and size.
  EXPECT_TRUE(Available().contains(window.frameGeometry()))
      << window.windowTitle().toStdString() << " at " << window.frameGeometry().x() << ","
      << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
      << window.frameGeometry().height();
}

// A control that the window cuts: smaller than it needs, or reaching out of the region it sits in
// (the window, or the scrolled content of a scrolling region). Parts of other controls (a date
// field's text, a list's header) are their owners' business.
std::vector<std::string> ClippedControls(const QWidget& window) {
  std::vector<std::string> clipped;
  // findChildren searches recursively, so nested controls are checked as well.
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const QWidget* owner = control->parentWidget();
    // A widget whose parent is a spin box or an item view belongs to that control, for example the
    // text field inside a date field, and is skipped.
    const bool part =
        qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QAbstractItemView*>(owner);
    const bool isControl =
        qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control) ||
        qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QAbstractItemView*>(control);
    // A hidden control takes no room, so the layout cannot cut it.
    if (!isControl || part || !control->isVisible()) continue;
    // Climbs from the control's parent until it reaches the window or a scroll area's content
    // widget. That widget's parent is the viewport and its grandparent is the QScrollArea, which
    // is why the test looks two levels up. A control inside scrolled content is then judged
    // against the content, not against the visible viewport.
    const QWidget* region = owner;
    while (region != &window && !qobject_cast<const QScrollArea*>(region->parentWidget()->parentWidget()))
      region = region->parentWidget();
    // The control's rectangle in the region's coordinates, comparable with region->rect().
    const QRect inRegion(control->mapTo(region, QPoint(0, 0)), control->size());
    // The least size that a layout gives it: a minimum set on it, else the one it hints.
    QSize needed = control->minimumSizeHint();
    // An explicit minimum replaces the hint, one dimension at a time.
    if (control->minimumWidth() > 0) needed.setWidth(control->minimumWidth());
    if (control->minimumHeight() > 0) needed.setHeight(control->minimumHeight());
    // A wrapping control needs the height it takes at its present width, so that height replaces
    // the hinted one.
    if (control->hasHeightForWidth()) needed.setHeight(control->heightForWidth(control->width()));
    // The control counts as cut when it reaches outside its region or is narrower or lower than it
    // needs.
    if (!region->rect().contains(inRegion) || control->width() < needed.width() ||
        control->height() < needed.height()) {
      // Reported as objectName "text". Controls without a text property show empty quotes.
      clipped.push_back(control->objectName().toStdString() + " \"" +
                        control->property("text").toString().toStdString() + "\"");
    }
  }
  return clipped;
}

// One run mode for the Screen cases: label names the case, and config is the settings text written
// before start.
struct ModeCase {
  const char* label;
  const char* config;
};
// Lets gtest print the mode's label, not raw bytes, in failure messages.
void PrintTo(const ModeCase& mode, std::ostream* out) {
  *out << mode.label;
}

// Each case starts the program anew in the mode's configuration, with 40 records, its main window
// shown and framed.
class Screen : public AppFixture, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override {
    WriteConfig(GetParam().config);
    FixtureFile file;
    // Forty records, all with "Record" in their names, so one search fills more rows than the list
    // can show.
    for (int i = 1; i <= 40; ++i) {
      file.records.push_back({"Record " + std::to_string(i), "about record " + std::to_string(i), "program",
                              "http://host.example/group/g/files/" + std::to_string(i), 40000});
    }
    WriteData(file);
    // A failed start or frame stops the case here, before its body runs.
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowFramed(Main()));
  }

  // Asks the window manager for a frame of `size`, and waits until it is done.
  bool ResizeFrameTo(QSize size) {
    // The decoration's size, frame minus client. For example, a 1026 x 793 frame round a 1024 x
    // 768 client gives 2 x 25, so a 1024 x 640 frame needs a 1022 x 615 client. The wait fails if
    // the window manager does not give exactly that size within five seconds, for example below
    // the minimum size.
    const QSize frame = Main().frameGeometry().size() - Main().size();
    Main().resize(size - frame);
    return QTest::qWaitFor([&] { return Main().frameGeometry().size() == size; }, 5000);
  }
};

// Every Screen case runs once in viewer mode and once in editor mode, and its name ends with the
// mode's label.
INSTANTIATE_TEST_SUITE_P(Modes, Screen,
                         ::testing::Values(ModeCase{"viewer", "[Main]\nIsEditor=0\n"},
                                           ModeCase{"editor", "[Main]\nIsEditor=1\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(Screen, MainWindowOpensWholeAndCentredWithTheKeywordFieldReady) {
  const QRect frame = Main().frameGeometry();
  const QRect area = Available();
  ExpectFullyOnScreen(Main());
  // The margins on the two sides may differ by at most 1 px. For example, in a 0..1023 area, a
  // frame from 112 to 911 leaves 112 on each side.
  EXPECT_LE(std::abs((frame.left() - area.left()) - (area.right() - frame.right())), 1);
  EXPECT_LE(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())), 1);
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  // The keyword field must hold the focus once the window is active.
  EXPECT_EQ(QApplication::focusWidget(), Find("Edit4"));
}

TEST_P(Screen, ResultListShowsTenRowsAtTheDefaultSize) {
  Find<QLineEdit>("Edit4")->setText("Record");
  // "Record" matches all 40 records.
  Click("Button4");
  auto* list = Find<QTreeWidget>("lb1");
  ASSERT_EQ(list->topLevelItemCount(), 40);
  const int rowHeight = list->visualItemRect(list->topLevelItem(0)).height();
  ASSERT_GT(rowHeight, 0);
  // Whole rows that fit, by integer division: 230 px over rows of 22 px gives 10.
  EXPECT_GE(list->viewport()->height() / rowHeight, 10) << "rows of " << rowHeight << " px";
}

TEST_P(Screen, LayoutKeepsTheRecordPanelWholeAndFiveRowsInTheList) {
  Find<QLineEdit>("Edit4")->setText("Record");
  Click("Button4");
  auto* list = Find<QTreeWidget>("lb1");
  // Edit1 sits in the scroll area's content widget, whose parent is the viewport, whose parent is
  // the scroll area.
  auto* record = qobject_cast<QScrollArea*>(Find("Edit1")->parentWidget()->parentWidget()->parentWidget());
  ASSERT_NE(record, nullptr);
  // The panel is whole when its content is no taller than its viewport, so it does not scroll, and
  // the list shows at least five rows. The check is repeated for up to two seconds, while the
  // layout settles.
  auto whole = [&] {
    return record->widget()->height() <= record->viewport()->height() &&
           list->viewport()->height() >= 5 * list->visualItemRect(list->topLevelItem(0)).height();
  };
  EXPECT_TRUE(QTest::qWaitFor(whole, 2000))
      << "record " << record->widget()->height() << " px in " << record->viewport()->height() << ", list "
      << list->viewport()->height() << " px for rows of "
      << list->visualItemRect(list->topLevelItem(0)).height();
}

TEST_P(Screen, WorksAt1024x640AndShrinksTo800x600WithoutCuttingAControl) {
  for (const QSize size : {QSize(1024, 640), QSize(800, 600)}) {
    // The smallest frame allowed, used only in the failure message.
    const QSize smallest = Main().minimumSize() + (Main().frameGeometry().size() - Main().size());
    ASSERT_TRUE(ResizeFrameTo(size)) << size.width() << "x" << size.height()
                                     << " refused; the smallest frame is " << smallest.width() << "x"
                                     << smallest.height();
    // Rows that wrap are laid out a moment later.
    if (!QTest::qWaitFor([&] { return ClippedControls(Main()).empty(); }, 2000)) {
      // Checked again so that a failure prints the names of the cut controls.
      EXPECT_EQ(ClippedControls(Main()), std::vector<std::string>{}) << size.width() << "x" << size.height();
    }
  }
}

using ToolWindows = AppFixture;

TEST_F(ToolWindows, OpenBesideOrOverTheMainWindowWholeWithTheirTitle) {
  StartEditor({"A", "B"});
  ASSERT_NO_FATAL_FAILURE(ShowFramed(Main()));
  // The button that opens each tool window, paired with that window.
  const std::pair<const char*, QWidget*> tools[] = {{"spcfnc", &app_->SpecialFunctions()},
                                                    {"supd", &app_->UpdatersEditor()},
                                                    {"scred", &app_->ScriptEditor()},
                                                    {"Button9", &app_->HelpWindow()}};
  for (const auto& [button, tool] : tools) {
    Click(button);
    ASSERT_NO_FATAL_FAILURE(ShowFramed(*tool));
    ExpectFullyOnScreen(*tool);
    const QRect frame = tool->frameGeometry();
    const QRect owner = Main().frameGeometry();
    // Beside means the frames do not overlap across the width. Otherwise the tool must sit centred
    // on the main window within 1 px on each axis.
    const bool beside = frame.left() > owner.right() || frame.right() < owner.left();
    const QPoint offCentre = frame.center() - owner.center();
    EXPECT_TRUE(beside || (std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1)) << button;
    // The window must be at least as wide as its title needs on the title bar.
    EXPECT_GE(tool->width(), TitleBarWidth(tool->windowTitle())) << button;
    // Closed before the next tool window opens.
    tool->close();
  }
}

TEST_F(ToolWindows, ReopenWithTheFrameTheyWereClosedWith) {
  StartEditor({"A", "B"});
  ASSERT_NO_FATAL_FAILURE(ShowFramed(Main()));
  TForm2& help = app_->HelpWindow();
  Click("Button9");
  ASSERT_NO_FATAL_FAILURE(ShowFramed(help));
  const QRect area = Available();
  // The frame the help window should take: 30 px right and 40 px down from the area's corner, and
  // 20 x 10 larger than its present frame.
  const QRect moved(area.topLeft() + QPoint(30, 40), help.frameGeometry().size() + QSize(20, 10));
  // setGeometry takes the client rectangle, so each frame margin is taken off its side. With
  // margins of 1, 24, 1 and 1, a frame at 30,40 gives a client at 31,64.
  help.setGeometry(moved.marginsRemoved(QMargins(help.geometry().left() - help.frameGeometry().left(),
                                                 help.geometry().top() - help.frameGeometry().top(),
                                                 help.frameGeometry().right() - help.geometry().right(),
                                                 help.frameGeometry().bottom() - help.geometry().bottom())));
  // Waits until the window manager has placed the frame there, so the close below saves that
  // frame.
  ASSERT_TRUE(QTest::qWaitFor([&] { return help.frameGeometry() == moved; }, 5000));
  help.close();
  Click("Button9");
  ASSERT_NO_FATAL_FAILURE(ShowFramed(help));
  EXPECT_TRUE(QTest::qWaitFor([&] { return help.frameGeometry() == moved; }, 5000))
      << help.frameGeometry().x() << "," << help.frameGeometry().y() << " " << help.frameGeometry().width()
      << "x" << help.frameGeometry().height();
}

TEST_F(ToolWindows, TheMailWindowOpensWholeAndCentredOnItsScreen) {
  StartEditor({"A", "B"});
  Ttsmtp& mail = app_->MailWindow();
  mail.show();
  mail.findChild<QTimer*>(QStringLiteral("sendtimer"))->stop();  // nothing goes out
  ASSERT_NO_FATAL_FAILURE(ShowFramed(mail));
  ExpectFullyOnScreen(mail);
  const QRect frame = mail.frameGeometry();
  const QRect area = Available();
  // Centred on the available area, within 1 px on each axis.
  EXPECT_LE(std::abs((frame.left() - area.left()) - (area.right() - frame.right())), 1);
  EXPECT_LE(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())), 1);
  mail.close();
}

TEST_F(ToolWindows, TheScriptEditorAndItsFindDialogStayOverTheMainWindow) {
  StartEditor({"A", "B"});
  ASSERT_NO_FATAL_FAILURE(ShowFramed(Main()));
  Click("scred");
  ASSERT_NO_FATAL_FAILURE(ShowFramed(app_->ScriptEditor()));
  Click(app_->ScriptEditor(), "Button1");
  // The find dialog is a child of the script editor, opened by its Button1.
  auto* find = app_->ScriptEditor().findChild<QWidget*>(QStringLiteral("FindDialog"));
  ASSERT_NE(find, nullptr);
  ASSERT_NO_FATAL_FAILURE(ShowFramed(*find));
  ExpectFullyOnScreen(*find);
  // The main window is raised and activated last, so the test shows whether the two tool windows
  // stay above it anyway.
  Main().raise();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));

  desktop::XConnection x;
  desktop::XWindows windows(x);
  std::vector<std::string> titles;  // topmost first
  auto above = [&] {
    titles.clear();
    for (desktop::WindowId window : windows.TopLevels()) titles.push_back(windows.Title(window));
    // A title that is missing gets the list's length as its index, so a missing Find or Scripts
    // window fails the order check.
    auto at = [&](const char* title) { return std::ranges::find(titles, title) - titles.begin(); };
    // Required stacking, top to bottom: find dialog, script editor, main window.
    return at("Find") < at("Scripts") && at("Scripts") < at("Lumarest EDITOR");
  };
  // titles keeps the order read on the last try, for the message.
  EXPECT_TRUE(desktop_test::WaitUntil(above, 5)) << ::testing::PrintToString(titles);
}

// The real program, started as a file manager starts it for a double-clicked catalogue.
TEST(CommandLine, LumarestFileOpensThatCatalogue) {
  namespace fs = std::filesystem;
  QTemporaryDir folder;
  const fs::path program = fs::path(folder.path().toStdString()) / "lumarest";
  // The binary is copied so that it starts from a folder of its own, with no data file or settings
  // beside it.
  fs::copy_file(LUMAREST_BIN_DIR "/lumarest", program);  // a folder without data.lmo or config.ini
  const std::string catalogue = (fs::path(folder.path().toStdString()) / "other.lmo").string();
  // The catalogue holds a single record.
  WriteDataFile(catalogue, FixtureFile{"1.0", {}, {}, {{"Only", "", "game", "http://a.example/", 40000}}});

  desktop::XConnection x;
  desktop::XWindows windows(x);
  auto titles = [&] {
    std::vector<std::string> shown;
    for (desktop::WindowId window : windows.TopLevels()) shown.push_back(windows.Title(window));
    return shown;
  };
  auto shows = [&](const std::string& title) {
    // True once a top-level window with that exact title shows up, within 30.
    return desktop_test::WaitUntil([&] { return std::ranges::count(titles(), title) > 0; }, 30);
  };
  {
    // The inner block ends this first process's Child object before the second run starts.
    desktop_test::Child lumarest({program.string(), catalogue});
    ASSERT_TRUE(shows("LUMAREST search engine"));
    // The main window showed with no Warning window, so the catalogue given on the command line
    // was opened.
    EXPECT_EQ(std::ranges::count(titles(), "Warning"), 0) << "the catalogue was found";
  }
  // A path that does not exist must bring up the warning about a missing data file.
  desktop_test::Child lumarest({program.string(), catalogue + ".missing"});
  EXPECT_TRUE(shows("Warning")) << "no catalogue: the warning of a missing data file";
}

}  // namespace
}  // namespace app::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The defaults are used when no flag is given.
  std::string screen = "1024x768";
  std::string scale = "1";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // 9 and 8 are the lengths of "--screen=" and "--scale=", so only the value is kept. Any other
    // argument is ignored.
    if (argument.starts_with("--screen=")) screen = argument.substr(9);
    if (argument.starts_with("--scale=")) scale = argument.substr(8);
  }
  ::testing::AddGlobalTestEnvironment(new app::testing::ScreenEnvironment(screen, scale));
  return RUN_ALL_TESTS();
}
