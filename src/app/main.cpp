#include "app/application.h"
#include "app/desktop.h"
#include "app/main_window.h"
#include "app/qt_dialog_service.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumarest"));
  // No display name: X11 captions would get it appended. Plain message boxes carry the title.
  QApplication::setDesktopFileName(QStringLiteral("lumarest"));

  app::QtDialogService dialogs;
  app::QtDesktop desktop;
  const std::string folder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  app::Application lumarest(app::AppPaths::ForProgram(folder), dialogs, desktop);
  // Closing the window while the start script ran ends the program as any close does.
  if (!lumarest.StartUp()) return lumarest.Closed() ? 0 : 1;
  lumarest.MainWindow().show();
  return QApplication::exec();
}
