#pragma once

#include <QWidget>

class QTabWidget;

namespace app {

class LibraryCatalogue;

// "Help form": pages on using Lumarest, on obtaining software, on its scripts, and every library
// function. Not modal. Scripts reach it as helpform.
class TForm2 final : public QWidget {
  Q_OBJECT

 public:
  TForm2(LibraryCatalogue& libraries, QWidget* parent);

  QTabWidget& Pages() const { return *PageControl1; }

 signals:
  // The About page's two link labels.
  void siteLinkClicked();
  void mailLinkClicked();

 private:
  // The About text with the two link labels under it.
  QWidget* WithLinks(QWidget* text);

  QTabWidget* PageControl1 = nullptr;
};

}  // namespace app
