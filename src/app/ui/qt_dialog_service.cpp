#include "app/ui/qt_dialog_service.h"

#include "app/ui/window_placement.h"
#include "gui_bridge/widgets/message_box.h"
#include "gui_bridge/widgets/script_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

namespace app {
namespace {

std::optional<QString> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace

MessageAnswer QtDialogService::Message(MessageKind kind, const QString& text, MessageButtons buttons) {
  return gui_bridge::ShowMessageBox(QApplication::activeWindow(), kind, text, buttons,
                                    QStringLiteral("Lumarest"));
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
