#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

struct AppState;
class TForm1;
class Ttsmtp;

// "Lumarest upload requesting": asks the catalogue's updaters, one mail each, for software the
// user misses, after checking that the catalogue does not list it already.
class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  TForm4(AppState& state, TForm1& mainWindow, Ttsmtp& mail);

  // "Request": the window, once a mail server is set up; before that, what to do about it.
  void Request();

 public slots:
  void Button1Click();  // "Send request"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool MayRequest();
  void MailUpdaters();

  AppState& state_;
  TForm1& mainWindow_;
  Ttsmtp& mail_;
  QLineEdit* Edit1 = nullptr;  // software name
  QLineEdit* Edit2 = nullptr;  // version
};

}  // namespace app
