/*
 * Asks the catalogue's updaters by mail for a piece of software. Request opens the dialog only
 * once the settings name an SMTP host and a sender address. showEvent empties both fields each
 * time the dialog appears, and "Send request" does nothing without a name. A request fills the
 * mail body from name and version, searches the catalogue and asks before sending if anything
 * matched. It then sends one mail per updater through the shared Ttsmtp, checking each entry
 * first.
 */
#include "app/windows/request_window.h"

#include "app/app_state.h"
#include "app/mail/mail_message.h"
#include "app/ui/named_widget.h"
#include "app/windows/mail_window.h"
#include "app/windows/main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {
namespace {

// A greyed-out label, used for the example or rule under a field's caption.
QLabel* Hint(const char* text) {
  auto* label = new QLabel(QLatin1String(text));
  label->setEnabled(false);
  return label;
}

}  // namespace

TForm4::TForm4(AppState& state, TForm1& mainWindow, Ttsmtp& mail)
    : QDialog(&mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      mainWindow_(mainWindow),
      mail_(mail) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Lumarest upload requesting"));
  Edit1 = Named<QLineEdit>("Edit1");
  Edit2 = Named<QLineEdit>("Edit2");
  Edit1->setMinimumWidth(320);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Full software name:")));
  layout->addWidget(Hint("for example: Mozilla Firefox"));
  layout->addWidget(Edit1);
  layout->addWidget(new QLabel(QStringLiteral("Version number:")));
  layout->addWidget(Hint("only dots are supported"));
  layout->addWidget(Edit2);
  AddButton(layout, this, "Button1", "Send request", &TForm4::Button1Click);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm4::Request() {
  if (state_.settings.smtpHost.empty() || state_.settings.smtpEmail.empty()) {
    state_.dialogs.Show(MessageKind::Warning,
                        QStringLiteral("Set up your mail server with SetUp Comm first."));
    return;
  }
  // exec is modal: Request returns only after "Send request" accepts or the user closes the
  // dialog.
  exec();
}

void TForm4::showEvent(QShowEvent* event) {
  Edit1->clear();
  Edit2->clear();
  Edit1->setFocus();
  QDialog::showEvent(event);
}

void TForm4::Button1Click() {
  if (Edit1->text().isEmpty()) return;
  // The dialog closes through accept even when no mail went out, as after a failed check or a
  // "no".
  if (MayRequest()) MailUpdaters();
  accept();
}

// The body, then the catalogue check; the criteria stay set for the user to see.
bool TForm4::MayRequest() {
  try {
    mail_.SetBody({Edit1->text(), Edit2->text()});
    // A count of zero means the catalogue lists nothing of that name, so the mails go out without
    // asking.
    if (mainWindow_.SearchNameAndComment(Edit1->text()) == 0) return true;
    return state_.dialogs.AskYesNo(
        QStringLiteral("There are finded items in lumarest, sure you want to send request?"));
  } catch (const std::exception&) {
    // Any exception from setting the body or from the search cancels the request without a
    // message.
    return false;
  }
}

// One mail to each updater; a failed one does not stop the next. An entry that is not one plain
// address comes from the catalogue and could add recipients or envelope parameters: it is skipped.
void TForm4::MailUpdaters() {
  const catalogue::TUpdaters& updaters = state_.db.Updaters();
  // Updater entries are numbered from 1 to Count().
  for (int u = 1; u <= updaters.Count(); ++u) {
    const QString address = state_.Text(updaters.Item(u)).trimmed();
    if (!IsMailbox(state_.Bytes(address))) {
      state_.dialogs.Show(MessageKind::Warning,
                          QStringLiteral("The updater \"%1\" is not a single mail address; no request was "
                                         "sent to it.")
                              .arg(address));
      continue;
    }
    // The one mail object is reused for every updater; recipient and subject are set again before
    // each exec.
    mail_.SetRecipient(address);
    mail_.SetSubject(QStringLiteral("LUMAREST automail send."));
    mail_.exec();
  }
}

}  // namespace app
