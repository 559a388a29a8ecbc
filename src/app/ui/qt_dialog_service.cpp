#include "app/ui/qt_dialog_service.h"

#include "app/ui/window_placement.h"
#include "gui_bridge/widgets/script_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace app {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
    case MessageKind::Plain:
      break;
  }
  return QMessageBox::NoIcon;
}

QString TitleOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QStringLiteral("Information");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Error:
      return QStringLiteral("Error");
    case MessageKind::Confirmation:
      return QStringLiteral("Confirm");
    case MessageKind::Plain:
      break;
  }
  // The application title, as plain message boxes carry it.
  return QStringLiteral("Lumarest");
}

// QMessageBox refuses to close without an escape button; a box without buttons closes from its
// title bar instead.
class MessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (buttons().isEmpty()) return QDialog::closeEvent(event);
    QMessageBox::closeEvent(event);
  }
};

std::optional<QString> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace

MessageAnswer QtDialogService::Message(MessageKind kind, const QString& text, MessageButtons buttons) {
  MessageBox box(IconOf(kind), TitleOf(kind), text, QMessageBox::NoButton, QApplication::activeWindow());
  QAbstractButton* always = nullptr;
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoAlways:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      always = box.addButton(QStringLiteral("Always for this script"), QMessageBox::AcceptRole);
      box.setDefaultButton(QMessageBox::No);
      break;
    case MessageButtons::None:
      // Without this, Qt adds an OK button of its own.
      box.setStandardButtons(QMessageBox::NoButton);
      break;
  }
  box.exec();
  if (always && box.clickedButton() == always) return MessageAnswer::Always;
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:
      break;
  }
  return AnswerWithoutButton(buttons);
}

QString QtDialogService::InputBox(const QString& caption, const QString& prompt, const QString& preset) {
  const auto box = MakeInputBox(QApplication::activeWindow(), caption, prompt, preset);
  return box->exec() == QDialog::Accepted ? box->textValue() : preset;
}

std::optional<QString> QtDialogService::OpenFileName(const QString& title, const QString& filter) {
  return Chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), title, {},
                                             gui_bridge::QtFileFilter(filter)));
}

std::optional<QString> QtDialogService::SaveFileName(const QString& title, const QString& filter) {
  return Chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), title, {},
                                             gui_bridge::QtFileFilter(filter)));
}

std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& preset) {
  auto box = std::make_unique<QInputDialog>(parent);
  box->setWindowTitle(caption);
  box->setLabelText(prompt);
  box->setInputMode(QInputDialog::TextInput);
  box->setTextValue(preset);
  if (auto* entry = box->findChild<QLineEdit*>()) {
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 60 + 12);
  }
  box->setMinimumWidth(std::max(TitleBarWidth(caption), box->minimumSizeHint().width()));
  return box;
}

}  // namespace app
