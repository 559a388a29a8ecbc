#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace app {

struct AppState;
class Ttsmtp;

// "Report dead link": mails the maintainers which record's link no longer works.
class TForm9 final : public QDialog {
  Q_OBJECT

 public:
  TForm9(AppState& state, Ttsmtp& mail, QWidget* parent);

  // Fills the value labels from record n and shows the window modally.
  void ReportRecord(int n);

 public slots:
  void Button1Click();  // "Report"
  void Button2Click();  // "Cancel"

 private:
  AppState& state_;
  Ttsmtp& mail_;
  QLabel* Label4 = nullptr;  // name
  QLabel* Label5 = nullptr;  // DB version
  QLabel* Label6 = nullptr;  // item number
  QLineEdit* Edit1 = nullptr;
};

}  // namespace app
