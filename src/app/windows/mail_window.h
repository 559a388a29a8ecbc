#pragma once

#include "app/mail/mail_fields.h"
#include "app/mail/smtp_client.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace app {

struct AppState;

// "Lumarest SMTP Mail Send": callers fill in recipient, subject and body and show it modally; a
// second later it sends by itself and closes once the message is out. After an error it stays
// open until the user closes it.
class Ttsmtp final : public QDialog {
  Q_OBJECT

 public:
  Ttsmtp(AppState& state, QWidget* parent);

  void SetRecipient(const QString& to);
  void SetSubject(const QString& subject);
  void SetBody(const QStringList& lines);
  QString Host() const;
  QString Account() const;
  QString UserName() const;

  // Sends one message without showing the window: the given values instead of the fields, no
  // status texts. Returns once the message is out or has failed (the "Error: " box has been
  // shown), processing events meanwhile; false when it did not go out.
  bool SendDirect(const MailFields& fields);
  SmtpClient& Client() { return client_; }

 public slots:
  void SendClick();
  void CancelClick();
  void AddClick();
  void ClearClick();
  void sendtimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Closing the window while a message goes out cancels it.
  void reject() override;

 private:
  void BuildWindow();
  void TakeSettings();
  MailFields FieldsOfWindow() const;
  bool Deliver(const MailFields& fields);
  void ShowError(const QString& error);

  AppState& state_;
  SmtpClient client_;
  QLineEdit* EditHost = nullptr;
  QLineEdit* EditUserName = nullptr;
  QLineEdit* EditFrom = nullptr;
  QLineEdit* Edit1 = nullptr;  // Reply-To, shown only
  QLineEdit* EditTo = nullptr;
  QLineEdit* EditSubject = nullptr;
  QLineEdit* EditCharSet = nullptr;
  QComboBox* ComboBoxEncoding = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QLabel* StatusPanel = nullptr;  // the status bar's first panel
  QListWidget* AttachedFiles = nullptr;
  QPushButton* Cancel = nullptr;
  // Shown after a failure: the same mail once more.
  QPushButton* Retry = nullptr;
  QString lastError_;
  QTimer* sendtimer = nullptr;
};

}  // namespace app
