#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;

namespace app {

struct AppState;
class CatalogueCommands;

// "Setup Updaters": steps through the catalogue's updater list and edits one entry at a time.
class TForm7 final : public QWidget {
  Q_OBJECT

 public:
  TForm7(AppState& state, CatalogueCommands& commands, QWidget* parent);

  // Shows entry u (the state's updater entry).
  void LoadIt();
  // Stores the text field into entry u.
  void SaveIt();

 public slots:
  void Button1Click();  // "Next"
  void Button2Click();  // "Prev"
  void Button3Click();  // "Apply"
  void Button4Click();  // "Add"
  void Button5Click();  // "Del"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppState& state_;
  CatalogueCommands& commands_;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  // The entry as shown, so that "Apply" without an edit keeps its bytes.
  std::string shown_;
  QString shownText_;
};

}  // namespace app
