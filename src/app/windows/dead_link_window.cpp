/*
 * Builds a fixed-size, always-on-top dialog showing one record's name, the database version and
 * the record number beside a comment field. On "Report" it hands those four lines to the mail
 * window as the body of a message to the dead-link address. ReportRecord must fill the labels
 * first, because Button1Click reads the values back from the labels, not from the database.
 */
#include "app/windows/dead_link_window.h"

#include "app/app_state.h"
#include "app/ui/named_widget.h"
#include "app/windows/mail_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {

TForm9::TForm9(AppState& state, Ttsmtp& mail, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      state_(state),
      mail_(mail) {
  setObjectName(QStringLiteral("Form9"));
  setWindowTitle(QStringLiteral("Report dead link"));
  Label4 = Named<QLabel>("Label4");
  Label5 = Named<QLabel>("Label5");
  Label6 = Named<QLabel>("Label6");
  // Plain text, so a record name holding markup is shown as typed, not rendered.
  for (QLabel* value : {Label4, Label5, Label6}) value->setTextFormat(Qt::PlainText);
  Edit1 = Named<QLineEdit>("Edit1");
  Edit1->setMinimumWidth(320);

  auto* values = new QFormLayout;
  values->addRow(QStringLiteral("Name:"), Label4);
  values->addRow(QStringLiteral("DB version:"), Label5);
  values->addRow(QStringLiteral("Item no:"), Label6);
  values->addRow(QStringLiteral("Comments:"), Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  AddButton(buttons, this, "Button1", "Report", &TForm9::Button1Click);
  AddButton(buttons, this, "Button2", "Cancel", &TForm9::Button2Click);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(values);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm9::ReportRecord(int n) {
  // Numbers outside 1..Count get an empty name but are still reported; for example, n = 0 shows
  // "0" as the item number with a blank name.
  const bool shown = n >= 1 && n <= state_.db.Count();
  Label4->setText(shown ? state_.Text(state_.db.Item(n).Name) : QString());
  Label5->setText(state_.Text(state_.db.Version()));
  Label6->setText(QString::number(n));
  Edit1->setFocus();
  exec();
}

void TForm9::Button1Click() {
  mail_.SetBody({QStringLiteral("Name:") + Label4->text(), QStringLiteral("DB version:") + Label5->text(),
                 QStringLiteral("Item no:") + Label6->text(), Edit1->text()});
  mail_.SetRecipient(state_.Text(state_.settings.addresses.deadLinkMail));
  mail_.SetSubject(QStringLiteral("LUMAREST - dead link report."));
  // Runs the mail window modally; this dialog closes as accepted once it returns, whatever the
  // mail window did.
  mail_.exec();
  accept();
}

void TForm9::Button2Click() {
  reject();
}

}  // namespace app
