#pragma once

#include "app/commands/new_addresses.h"
#include "linkcheck/link_checker.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace linkcheck {
class ResultCache;
}

namespace app {

struct AppState;
class CatalogueCommands;
class TForm1;

// "Check links": checks every record's link a step at a time from the event loop, so that the
// windows keep working, and lists the links that are not alive in the main window's result list.
// "Use new address" then gives the links found moved permanently their new address.
class LinkCheckWindow final : public QWidget {
  Q_OBJECT

 public:
  LinkCheckWindow(AppState& state, CatalogueCommands& commands, TForm1& mainWindow, QWidget* parent);
  ~LinkCheckWindow() override;

  // Shows the window and checks the catalogue's links, unless a check is running.
  void Start();
  bool Running() const { return checker_ != nullptr; }
  // What the next check is made with.
  linkcheck::CheckOptions& Options() { return options_; }

 public slots:
  void CancelClick();
  void NewAddressClick();

 signals:
  void finished();

 private:
  void Step();
  void Finish();
  void ShowProgress(const linkcheck::CheckProgress& progress);
  // The records whose link the last check found not alive, into the main window's result list.
  void ListResults();

  AppState& state_;
  CatalogueCommands& commands_;
  TForm1& mainWindow_;
  linkcheck::CheckOptions options_;
  std::unique_ptr<linkcheck::ResultCache> cache_;
  std::unique_ptr<linkcheck::LinkChecker> checker_;
  std::vector<linkcheck::LinkResult> notAlive_;
  MovedLinks moved_;
  QTimer* timer_ = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Cancel"
  QPushButton* Button2 = nullptr;  // "Use new address"
};

}  // namespace app
