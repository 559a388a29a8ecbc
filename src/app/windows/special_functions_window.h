#pragma once

#include <QWidget>

namespace app {

struct AppState;
class CatalogueCommands;
class TForm1;
class LinkCheckWindow;

// "Special automated functions": bulk repairs over every record, for the editor.
class TForm6 final : public QWidget {
  Q_OBJECT

 public:
  // `state` serves "Check links".
  TForm6(CatalogueCommands& commands, AppState& state, TForm1& mainWindow);

 public slots:
  void Button1Click();  // "Mark with date"
  void Button2Click();  // "Repair links"
  void Button3Click();  // "Mark invalid with today"
  void Button4Click();  // "Lowercase all links"
  void Button5Click();  // "Trailing /"
  void Button6Click();  // "Delete search content"
  void Button7Click();  // "Save unpacked"
  void Button8Click();  // "Load old data file"
  void Button9Click();  // "Check links"

  LinkCheckWindow& LinkCheck() const { return *linkCheck_; }

 private:
  CatalogueCommands& commands_;
  TForm1& mainWindow_;
  LinkCheckWindow* linkCheck_;
};

}  // namespace app
