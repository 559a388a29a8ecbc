// Renders the main window, as it looks after start-up in a folder, into a PNG file:
//   lumarest_snapshot FOLDER OUTPUT.png
// Dialogs that start-up would show are answered with OK.
#include "app/application.h"
#include "app/desktop.h"
#include "app/main_window.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

#include <cstdio>

namespace {

class OkDialogs final : public app::DialogService {
 public:
  app::MessageAnswer Message(app::MessageKind, const QString& text, app::MessageButtons) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return app::MessageAnswer::Ok;
  }
  QString InputBox(const QString&, const QString&, const QString& preset) override { return preset; }
  std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
};

class NoDesktop final : public app::Desktop {
 public:
  bool OpenAddress(const QString&) override { return false; }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication qt(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Lumarest"));
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumarest_snapshot FOLDER OUTPUT.png\n");
    return 2;
  }
  OkDialogs dialogs;
  NoDesktop desktop;
  app::Application lumarest(app::AppPaths::InFolder(argv[1]), dialogs, desktop);
  if (!lumarest.StartUp()) return 1;
  app::TForm1& window = lumarest.MainWindow();
  window.show();
  window.Button4Click();
  QApplication::processEvents();
  return window.grab().save(QFile::decodeName(argv[2])) ? 0 : 1;
}
