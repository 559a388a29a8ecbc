#include "app/application.h"
#include "app/config/command_line.h"
#include "app/ui/desktop_service.h"
#include "app/ui/qt_dialog_service.h"
#include "app/windows/main_window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  return arguments;
}

// Help and the version need no display, so they are answered before Qt looks for one.
bool AnsweredAtOnce(const app::CommandLine& line) {
  if (line.action == app::CommandLine::Action::kHelp) std::fputs(qPrintable(app::UsageText()), stdout);
  if (line.action == app::CommandLine::Action::kVersion) std::fputs(qPrintable(app::VersionText()), stdout);
  return line.action == app::CommandLine::Action::kHelp || line.action == app::CommandLine::Action::kVersion;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AnsweredAtOnce(app::ParseCommandLine(Arguments(argc, argv), QDir::currentPath()))) return 0;

  QApplication qt(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumarest"));
  // No display name: X11 captions would get it appended. Plain message boxes carry the title.
  QApplication::setDesktopFileName(QStringLiteral("lumarest"));
  const app::CommandLine line = app::ParseCommandLine(QApplication::arguments().mid(1), QDir::currentPath());
  if (line.action == app::CommandLine::Action::kWrongUsage) {
    std::fprintf(stderr, "lumarest: %s\n%s", qPrintable(line.problem), qPrintable(app::UsageText()));
    return 2;
  }

  app::QtDialogService dialogs;
  app::QtDesktop desktop;
  const std::string folder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  app::AppPaths paths = app::AppPaths::ForProgram(folder);
  if (!line.dataFile.isEmpty()) paths.dataFile = QFile::encodeName(line.dataFile).toStdString();
  app::Application lumarest(std::move(paths), dialogs, desktop);
  // Closing the window while the start script ran ends the program as any close does.
  if (!lumarest.StartUp()) return lumarest.Closed() ? 0 : 1;
  lumarest.MainWindow().show();
  return QApplication::exec();
}
