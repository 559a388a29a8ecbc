// Window frames, the splitter and the result list's columns, kept in config.ini from one run to
// the next.
#include "app_fixture.h"

#include "app/config/ini_file.h"
#include "app/config/window_geometry.h"
#include "app/windows/help_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>

#include <fstream>

namespace app::testing {
namespace {

// Fixture for settings that must survive a restart. A test ends one run with Quit or a reset,
// starts the next over the same folder, then reads config.ini or the restored widgets.
class WindowMemory : public AppFixture {
 protected:
  // Starts the program again over the same folder, config.ini as the last run left it.
  void Restart() {
    // The running program is destroyed before the next one starts, so only one instance works on
    // the folder at a time.
    app_.reset();
    ASSERT_TRUE(Start());
  }

  // Closes the main window as the user does, agreeing to quit.
  void Quit() {
    // yesWhenEmpty makes the quit question come back Yes. The messages are cleared so that later
    // checks see only new ones.
    dialogs_.yesWhenEmpty = true;
    Main().close();
    ASSERT_FALSE(Main().isVisible());
    dialogs_.messages.clear();
  }

  std::optional<std::vector<int>> Saved(const char* key) const {
    // The numbers stored under key in config.ini, or nullopt when the key is absent.
    return ReadGeometry(Path("config.ini"), key);
  }

  // Drags the splitter's handle `by` pixels, as the user does.
  static void Drag(QSplitter& splitter, int by) {
    // A QSplitter's handle 0 is always hidden, so handle 1 is the one between the first two panes.
    // The offset is vertical because this splitter stacks its panes.
    QWidget& handle = *splitter.handle(1);
    const QPoint from = handle.rect().center();
    const QPoint to = from + QPoint(0, by);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, handle.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, handle.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers each event at once, so the drag is finished when Drag returns.
    for (QMouseEvent* event : {&press, &move, &release}) QApplication::sendEvent(&handle, event);
  }
};

TEST_F(WindowMemory, TheMainWindowItsSplitterAndColumnsComeBackAsTheUserLeftThem) {
  StartEditor({"A", "B"});
  Main().show();
  QApplication::processEvents();
  const QRect area = Main().screen()->availableGeometry();
  // At the top-left of the available area the frame lies wholly on screen, so the restore step has
  // no reason to move it.
  Main().move(area.topLeft());
  auto* splitter = Find<QSplitter>("Splitter1");
  const int record = splitter->sizes().value(0);
  Drag(*splitter, -20);
  ASSERT_EQ(splitter->sizes().value(0), record - 20);
  Find<QTreeWidget>("lb1")->setColumnWidth(1, 140);
  const QRect frame = Main().frameGeometry();
  Quit();
  // Main is stored as x, y, width, height of the outer frame.
  EXPECT_EQ(Saved("Main"), (std::vector<int>{frame.x(), frame.y(), frame.width(), frame.height()}));

  Restart();
  Main().show();
  QApplication::processEvents();
  EXPECT_EQ(Main().frameGeometry(), frame);
  EXPECT_EQ(Find<QSplitter>("Splitter1")->sizes().value(0), record - 20);
  EXPECT_EQ(Find<QTreeWidget>("lb1")->columnWidth(1), 140);
  EXPECT_TRUE(Find<QTreeWidget>("lb1")->isColumnHidden(4));
}

TEST_F(WindowMemory, AnUntouchedSplitterStaysTheLayoutsAndOtherSettingsStay) {
  WriteConfig("[Main]\nIsEditor=1\n[smtp]\nhost=mail.example.org\n");
  ASSERT_TRUE(Start());
  Main().show();
  QApplication::processEvents();
  Quit();
  EXPECT_NE(Saved("Main"), std::nullopt);
  // A splitter never dragged writes no key, so the layout's own sizes apply next time. The [smtp]
  // value written before start survives the save.
  EXPECT_EQ(Saved("Main.Splitter1"), std::nullopt);
  EXPECT_EQ(IniFile::Load(Path("config.ini")).ReadString("smtp", "host", ""), "mail.example.org");
}

TEST_F(WindowMemory, AFrameFromAnotherScreenOrDamagedComesBackWholeOnThisOne) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const char* saved :
       {"9000,-7000,400,300", "-3000,20,99999,99999", "10,10,abc,300", "10,10,-400,300"}) {
    WriteConfig(std::string("[Main]\nIsEditor=1\n[Windows]\nHelp=") + saved + "\n");
    app_.reset();
    ASSERT_TRUE(Start());
    Main().show();
    Click("Button9");
    TForm2& help = app_->HelpWindow();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(help.frameGeometry())) << saved;
    help.close();
  }
}

TEST_F(WindowMemory, AToolWindowReopensWhereItWasClosed) {
  StartEditor({"A"});
  Main().show();
  Click("Button9");
  TForm2& help = app_->HelpWindow();
  QApplication::processEvents();
  const QRect area = help.screen()->availableGeometry();
  // The size is raised to the help window's minimum if that is larger, so the minimum cannot alter
  // the geometry and the exact comparison holds.
  const QRect placed(area.topLeft() + QPoint(5, 7), QSize(400, 300).expandedTo(help.minimumSize()));
  help.setGeometry(placed);
  help.close();
  Click("Button9");
  QApplication::processEvents();
  EXPECT_EQ(help.geometry(), placed);
}

}  // namespace
}  // namespace app::testing
