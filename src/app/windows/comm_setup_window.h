#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

struct AppState;
class Ttsmtp;

// "SetUp Communication": the user's SMTP server, address and name, kept in config.ini.
class TForm3 final : public QDialog {
  Q_OBJECT

 public:
  TForm3(AppState& state, Ttsmtp& mail, QWidget* parent);

 public slots:
  void Button1Click();  // "Save changes"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppState& state_;
  Ttsmtp& mail_;
  QLineEdit* Edit1 = nullptr;  // server
  QLineEdit* Edit2 = nullptr;  // address
  QLineEdit* Edit3 = nullptr;  // name
};

}  // namespace app
