/*
 * Sends one mail over SMTP from a dialog that fills its fields from the program's settings and
 * connects the client's signals to the send progress bar, to accept and to the error box. Each
 * showing resets the bars, rereads the settings and starts the send timer, whose first tick stops
 * it and calls SendClick in place of the hidden Send button. SendClick and SendDirect both go
 * through Deliver, which prepares the mail, sets the client's security from the settings and sends
 * it under an hourglass cursor. A finished send closes the dialog through accept; a failure keeps
 * it open with the error in the status panel and Retry shown.
 */
#include "app/windows/mail_window.h"

#include "app/app_state.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace app {
namespace {

// The pause between showing the window and sending: within this second the user can still close
// it, and hideEvent then stops the timer before anything goes out.
constexpr int kSendDelayMs = 1000;

// The hourglass while a message goes out.
class WaitCursor {
 public:
  // Pushes the wait cursor onto the application's override stack and pops it in the destructor, so
  // the cursor comes back on every return from Deliver, the early error return included.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Not copyable: each copy would pop the override stack once more when destroyed.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A fixed-width sunken label that serves as one panel of the status bar.
QLabel* Panel(const char* name, int width) {
  auto* panel = Named<QLabel>(name);
  panel->setFixedWidth(width);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return panel;
}

}  // namespace

Ttsmtp::Ttsmtp(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), state_(state), client_(this) {
  setObjectName(QStringLiteral("tsmtp"));
  setWindowTitle(QStringLiteral("Lumarest SMTP Mail Send"));
  BuildWindow();
  // Connected with ProgressBar2 as context, so these connections end with the bar; each send
  // restarts it from zero and the client's progress values go straight into it.
  connect(&client_, &SmtpClient::beforeSend, ProgressBar2, [this] { ProgressBar2->setValue(0); });
  connect(&client_, &SmtpClient::sendProgress, ProgressBar2, &QProgressBar::setValue);
  // A finished send fills the bar and closes the dialog as accepted; a failure leaves it open.
  connect(&client_, &SmtpClient::afterSend, this, [this] {
    ProgressBar2->setValue(100);
    accept();
  });
  // Failures reported by the client also pass through ShowError, so lastError_ holds the text that
  // SendClick puts after "Not sent: ".
  connect(&client_, &SmtpClient::failed, this, &Ttsmtp::ShowError);

  // Centred, frame and all, on the screen it opens on.
  PlaceWhenShown(*this, [this](const QMargins& frame) {
    // The frame margins are added to the size, so the whole window, title bar included, is centred
    // in the screen's available area.
    return CentredIn(screen()->availableGeometry(), size().grownBy(frame));
  });
  // Index 0 is 8Bit; FieldsOfWindow reads any other index as Base64.
  ComboBoxEncoding->setCurrentIndex(0);
  TakeSettings();
  // SetBody joins these three lines with newlines: a fixed line, then the configured sender
  // address and name.
  SetBody({QStringLiteral("Lumarest request mail."), state_.Text(state_.settings.smtpEmail),
           state_.Text(state_.settings.smtpName)});
}

void Ttsmtp::BuildWindow() {
  EditHost = Named<QLineEdit>("EditHost");
  EditUserName = Named<QLineEdit>("EditUserName", QStringLiteral("unnamed user"));
  EditFrom = Named<QLineEdit>("EditFrom");
  Edit1 = Named<QLineEdit>("Edit1");
  // The recipient starts as the request-mail address from the settings; SetRecipient replaces it.
  EditTo = Named<QLineEdit>("EditTo", state_.Text(state_.settings.addresses.requestMail));
  EditSubject = Named<QLineEdit>("EditSubject", QStringLiteral("LUMAREST automail send."));
  EditCharSet = Named<QLineEdit>("EditCharSet", QStringLiteral("windows-1250"));
  ComboBoxEncoding = Named<QComboBox>("ComboBoxEncoding");
  ComboBoxEncoding->addItems({QStringLiteral("8Bit"), QStringLiteral("Base64")});
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Host:"), EditHost);
  fields->addRow(QStringLiteral("My Name:"), EditUserName);
  fields->addRow(QStringLiteral("My account:"), EditFrom);
  // Filled from the same setting as the account, but FieldsOfWindow never reads it, so editing it
  // changes nothing that is sent.
  fields->addRow(QStringLiteral("Reply-To:"), Edit1);
  fields->addRow(QStringLiteral("To:"), EditTo);
  fields->addRow(QStringLiteral("Subject:"), EditSubject);
  fields->addRow(QStringLiteral("CharSet:"), EditCharSet);
  fields->addRow(QStringLiteral("TextEncoding:"), ComboBoxEncoding);

  Memo1 = Named<QPlainTextEdit>("Memo1");
  ProgressBar1 = Named<QProgressBar>("ProgressBar1");
  ProgressBar2 = Named<QProgressBar>("ProgressBar2");
  auto* progress = new QFormLayout;
  progress->addRow(QStringLiteral("EncodeProgress"), ProgressBar1);
  progress->addRow(QStringLiteral("SendProgress"), ProgressBar2);

  auto* status = Named<QStatusBar>("StatusBar1");
  status->setSizeGripEnabled(false);
  // SendClick writes its wait, reply and error texts to this first panel; the second panel is
  // never written.
  StatusPanel = Panel("StatusPanel1", 300);
  status->addWidget(StatusPanel);
  status->addWidget(Panel("StatusPanel2", 50));

  // Never shown: the attachment list and the buttons that the timer and SendDirect stand in for.
  auto* hidden = new QWidget;
  auto* hiddenLayout = new QVBoxLayout(hidden);
  AttachedFiles = Named<QListWidget>("AttachedFiles");
  hiddenLayout->addWidget(new QLabel(QStringLiteral("AttachedFiles:")));
  hiddenLayout->addWidget(AttachedFiles);
  AddButton(hiddenLayout, this, "Add", "Add", &Ttsmtp::AddClick);
  AddButton(hiddenLayout, this, "Clear", "Clear", &Ttsmtp::ClearClick);
  AddButton(hiddenLayout, this, "Send", "Send", &Ttsmtp::SendClick);
  // Enabled only while SendClick waits on Deliver; it aborts the client.
  Cancel = AddButton(hiddenLayout, this, "Cancel", "Cancel", &Ttsmtp::CancelClick);
  Cancel->setEnabled(false);
  hiddenLayout->addWidget(Button("Send100", "Send 100"));
  hidden->hide();

  // Started by showEvent; sendtimerTimer stops it on its first tick, so each showing sends at most
  // once by itself.
  sendtimer = Named<QTimer>("sendtimer", this);
  sendtimer->setInterval(kSendDelayMs);
  connect(sendtimer, &QTimer::timeout, this, &Ttsmtp::sendtimerTimer);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Sends the window's current fields again through SendClick; it appears only after a failed
  // send.
  Retry =
      Described(AddButton(buttons, this, "Retry", "Retry", &Ttsmtp::SendClick), "Sends the mail once more");
  Retry->hide();
  Described(AddButton(buttons, this, "Close", "Close", &Ttsmtp::reject),
            "Closes the window; a mail on its way is cancelled");

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(Memo1, 1);
  layout->addLayout(progress);
  layout->addWidget(hidden);
  layout->addLayout(buttons);
  layout->addWidget(status);
  resize(520, 480);
}

// Runs in the constructor and again on every show, so settings changed in between reach the
// window; text typed into these four fields is overwritten.
void Ttsmtp::TakeSettings() {
  const Settings& settings = state_.settings;
  EditHost->setText(state_.Text(settings.smtpHost));
  EditFrom->setText(state_.Text(settings.smtpEmail));
  Edit1->setText(state_.Text(settings.smtpEmail));
  EditUserName->setText(state_.Text(settings.smtpName));
}

void Ttsmtp::SetRecipient(const QString& to) {
  EditTo->setText(to);
}

void Ttsmtp::SetSubject(const QString& subject) {
  EditSubject->setText(subject);
}

void Ttsmtp::SetBody(const QStringList& lines) {
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

QString Ttsmtp::Host() const {
  return EditHost->text();
}

QString Ttsmtp::Account() const {
  return EditFrom->text();
}

QString Ttsmtp::UserName() const {
  return EditUserName->text();
}

// Each showing starts afresh: Retry hidden, both bars at zero, settings reread, then the
// one-second wait begins.
void Ttsmtp::showEvent(QShowEvent* event) {
  Retry->hide();
  ProgressBar1->setValue(0);
  ProgressBar2->setValue(0);
  TakeSettings();
  sendtimer->start();
  QDialog::showEvent(event);
}

void Ttsmtp::hideEvent(QHideEvent* event) {
  sendtimer->stop();  // closed before it fired: nothing goes out
  QDialog::hideEvent(event);
}

// The client is aborted before the dialog closes, so a send in progress does not go on behind a
// closed window.
void Ttsmtp::reject() {
  client_.Abort();
  QDialog::reject();
}

void Ttsmtp::sendtimerTimer() {
  sendtimer->stop();
  SendClick();
}

// Encoding starts as 8Bit and only a non-zero combo index changes it; the hidden attachment list
// is copied entry by entry.
MailFields Ttsmtp::FieldsOfWindow() const {
  MailFields fields{EditTo->text(),       EditFrom->text(),    Memo1->toPlainText(),
                    EditSubject->text(),  EditHost->text(),    EditCharSet->text(),
                    EditUserName->text(), TextEncoding::k8Bit, {}};
  if (ComboBoxEncoding->currentIndex() != 0) fields.encoding = TextEncoding::kBase64;
  for (int i = 0; i < AttachedFiles->count(); ++i) fields.attachments << AttachedFiles->item(i)->text();
  return fields;
}

// lastError_ is cleared first, so a failure shows only this attempt's error; a success shows the
// client's last reply instead.
void Ttsmtp::SendClick() {
  const MailFields fields = FieldsOfWindow();
  StatusPanel->setText(QStringLiteral("Wait a moment, please"));
  Retry->hide();
  lastError_.clear();
  Cancel->setEnabled(true);
  const bool sent = Deliver(fields);
  Cancel->setEnabled(false);
  if (sent) {
    StatusPanel->setText(client_.LastReply());
    return;
  }
  StatusPanel->setText(QStringLiteral("Not sent: ") + lastError_);
  Retry->show();
}

bool Ttsmtp::SendDirect(const MailFields& fields) {
  return Deliver(fields);
}

// A preparation error is shown and nothing is sent. Otherwise security is set from the current
// settings before every send, so a changed setting applies to the next mail.
bool Ttsmtp::Deliver(const MailFields& fields) {
  const WaitCursor hourglass;
  const PreparedMail prepared = PrepareMail(fields);
  if (!prepared.error.isEmpty()) {
    ShowError(prepared.error);
    return false;
  }
  client_.SetSecurity({state_.settings.smtpTls, state_.settings.smtpCaFile, {}});
  return client_.Send(prepared.envelope,
                      ComposeMessage(prepared.message, NewMailStamp(prepared.message.from)));
}

void Ttsmtp::ShowError(const QString& error) {
  lastError_ = error;
  state_.dialogs.Show(MessageKind::Error, QStringLiteral("Error: ") + error);
}

void Ttsmtp::CancelClick() {
  client_.Abort();
}

// A cancelled file dialog gives no value and adds nothing.
void Ttsmtp::AddClick() {
  const auto file =
      state_.dialogs.OpenFileName(QStringLiteral("Add attachment"), QStringLiteral("All Files|*.*"));
  if (file) AttachedFiles->addItem(*file);
}

void Ttsmtp::ClearClick() {
  AttachedFiles->clear();
}

}  // namespace app
