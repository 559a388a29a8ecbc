// Renders a window, as it looks after start-up in a folder, into a PNG file:
//   lumarest_snapshot FOLDER OUTPUT.png [main|scripts|help|links]
// "scripts" is the script editor (editor mode), "help" the help window; both open as their
// buttons open them. "links" is the main window once "Check links" (editor mode) has listed what it
// found. Messages that start-up would show go to stderr.
#include "app/application.h"
#include "app/ui/unattended.h"
#include "app/windows/help_window.h"
#include "app/windows/link_check_window.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/script_editor_window.h"
#include "app/windows/special_functions_window.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// The window as the screen shows it, with the pop-ups over it.
QPixmap OnScreen(QWidget& window) {
  QApplication::processEvents();
  const QRect area = window.frameGeometry();
  return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// A moment for the X server to draw what changed.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  const char* which = argc == 4 ? argv[3] : "main";
  if ((argc != 3 && argc != 4) || (std::strcmp(which, "main") != 0 && std::strcmp(which, "scripts") != 0 &&
                                   std::strcmp(which, "help") != 0 && std::strcmp(which, "links") != 0)) {
    std::fprintf(stderr, "usage: lumarest_snapshot FOLDER OUTPUT.png [main|scripts|help|links]\n");
    return 2;
  }
  app::UnattendedDialogs dialogs;
  app::NoDesktop desktop;
  app::Application lumarest(app::AppPaths::InFolder(argv[1]), dialogs, desktop);
  if (!lumarest.StartUp()) return 1;
  app::TForm1& window = lumarest.MainWindow();
  window.show();
  window.Button4Click();
  QApplication::processEvents();
  QPixmap picture;
  if (std::strcmp(which, "scripts") == 0) {
    window.findChild<QPushButton*>(QStringLiteral("scred"))->click();
    picture = OnScreen(lumarest.ScriptEditor());
  } else if (std::strcmp(which, "help") == 0) {
    window.findChild<QPushButton*>(QStringLiteral("Button9"))->click();
    picture = OnScreen(lumarest.HelpWindow());
  } else if (std::strcmp(which, "links") == 0) {
    app::LinkCheckWindow& check = lumarest.SpecialFunctions().LinkCheck();
    lumarest.SpecialFunctions().Button9Click();
    while (check.Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Over the empty foot of the search column, so that the picture holds it whole.
    const QRect area = window.frameGeometry();
    check.move(area.left() + 180, area.bottom() - check.frameGeometry().height() - 120);
    Settle();
    picture = OnScreen(window);
  } else {
    picture = window.grab();
  }
  return picture.save(QFile::decodeName(argv[2])) ? 0 : 1;
}
