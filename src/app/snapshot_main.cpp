// Renders the main window, as it looks after start-up in a folder, into a PNG file:
//   lumarest_snapshot FOLDER OUTPUT.png
// Messages that start-up would show go to stderr.
#include "app/application.h"
#include "app/main_window.h"
#include "app/unattended.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumarest_snapshot FOLDER OUTPUT.png\n");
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
  return window.grab().save(QFile::decodeName(argv[2])) ? 0 : 1;
}
