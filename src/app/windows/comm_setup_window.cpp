/*
 * Builds the fixed-size, always-on-top dialog for the SMTP server, address and name. Each time it
 * is shown, its fields are filled from the mail window's current values. On "Save changes" the
 * three fields are copied into the shared settings, written to the config file, and the outcome is
 * reported. The fields start with example texts, which stay until the mail window holds a
 * non-empty value for them.
 */
#include "app/windows/comm_setup_window.h"

#include "app/app_state.h"
#include "app/ui/named_widget.h"
#include "app/windows/mail_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {
namespace {

// Leaves the field's earlier text (the example, or what was saved last time) when the mail window
// has nothing for it, so an empty value never blanks a field.
void CopyIfSet(const QString& text, QLineEdit* field) {
  if (!text.isEmpty()) field->setText(text);
}

}  // namespace

TForm3::TForm3(AppState& state, Ttsmtp& mail, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      state_(state),
      mail_(mail) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("SetUp Communication"));
  Edit1 = Named<QLineEdit>("Edit1", QStringLiteral("smtp.example.org"));
  Edit2 = Named<QLineEdit>("Edit2", QStringLiteral("you@example.org"));
  Edit3 = Named<QLineEdit>("Edit3", QStringLiteral("If you dont enter name you message will be ignored."));
  Edit3->setMinimumWidth(360);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Smtp server for sending automatical sending requests to me:")));
  layout->addWidget(
      new QLabel(QStringLiteral("you must setup your own smtp server - can be only localserver alias")));
  layout->addWidget(Edit1);
  layout->addWidget(new QLabel(QStringLiteral("Email - to recieve datafile updates")));
  layout->addWidget(Edit2);
  layout->addWidget(new QLabel(QStringLiteral("My name is")));
  layout->addWidget(Edit3);
  AddButton(layout, this, "Button1", "Save changes", &TForm3::Button1Click);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm3::showEvent(QShowEvent* event) {
  CopyIfSet(mail_.Host(), Edit1);
  CopyIfSet(mail_.Account(), Edit2);
  CopyIfSet(mail_.UserName(), Edit3);
  // Each time in the first field: the server, not the name, is what a user types first.
  Edit1->setFocus();
  QDialog::showEvent(event);
}

void TForm3::Button1Click() {
  Settings& settings = state_.settings;
  // Only these three members change; WriteSmtpSettings is handed the whole settings object, each
  // field converted by state_.Bytes first.
  settings.smtpHost = state_.Bytes(Edit1->text());
  settings.smtpEmail = state_.Bytes(Edit2->text());
  settings.smtpName = state_.Bytes(Edit3->text());
  if (WriteSmtpSettings(state_.paths.configFile, settings)) {
    state_.dialogs.Show(
        MessageKind::Information,
        QStringLiteral("Communication was setuped successfully. You can use advanced functions "
                       "now. (like death link report, requests...)"));
  } else {
    state_.dialogs.Show(MessageKind::Error,
                        QStringLiteral("Error occured during saving your configuration."));
  }
  // Reached after either message: the dialog closes as accepted even when writing the
  // configuration failed.
  accept();
}

}  // namespace app
