/*
 * Shows the program's message boxes, script question, input boxes and file dialogs as Qt widgets,
 * each parented to Owner(). An application-wide event filter records the window the user last
 * clicked or typed in, so that dialogs open over that window rather than over whichever window
 * happens to be active. The script question opens again after each look at the script. The script
 * question, the input boxes and the file dialogs each pass through
 * gui_bridge::StayAboveOnTopWindows before they run.
 */
#include "app/ui/qt_dialog_service.h"

#include "app/ui/format_characters.h"
#include "app/ui/window_placement.h"
#include "gui_bridge/widgets/message_box.h"
#include "gui_bridge/widgets/script_file_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

// Shared by the question box and the script viewer.
const QString kScriptCaption = QStringLiteral("Catalogue script");

// The script as it is, to read before deciding; format characters show as their code points.
void ShowScript(QWidget* parent, const QString& script) {
  QDialog viewer(parent);
  viewer.setWindowTitle(kScriptCaption);
  auto* text = new QPlainTextEdit(WithFormatCharactersShown(script));
  text->setObjectName(QStringLiteral("ScriptText"));
  text->setReadOnly(true);
  // No wrapping and a fixed-width font keep the lines, and the characters shown as code points, as
  // they run.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &viewer, &QDialog::reject);
  auto* layout = new QVBoxLayout(&viewer);
  layout->addWidget(text);
  layout->addWidget(buttons);
  viewer.resize(720, 480);
  viewer.exec();
}

std::optional<QString> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace

QtDialogService::QtDialogService() {
  // Installed on the application, so every widget's events pass through eventFilter first.
  QApplication::instance()->installEventFilter(this);
}

bool QtDialogService::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && watched->isWidgetType())
    acted_ = static_cast<QWidget*>(watched)->window();
  // Only observes: returning false lets every event go on to its target.
  return false;
}

QWidget* QtDialogService::Owner() const {
  // The window last acted in, while it is set and still visible; otherwise the active window,
  // which may be null.
  if (acted_ && acted_->isVisible()) return acted_;
  return QApplication::activeWindow();
}

MessageAnswer QtDialogService::Message(MessageKind kind, const QString& text, MessageButtons buttons) {
  return gui_bridge::ShowMessageBox(Owner(), kind, text, buttons, QStringLiteral("Lumarest"));
}

MessageAnswer QtDialogService::AskToRunScript(const ScriptQuestion& question) {
  QMessageBox box(QMessageBox::Warning, kScriptCaption, question.text, QMessageBox::NoButton, Owner());
  gui_bridge::StayAboveOnTopWindows(box);
  QPushButton* yes = box.addButton(QMessageBox::Yes);
  box.addButton(QMessageBox::No);
  QPushButton* always = question.offerAlways
                            ? box.addButton(QStringLiteral("Always for this script"), QMessageBox::AcceptRole)
                            : nullptr;
  QPushButton* show = box.addButton(QStringLiteral("Show script"), QMessageBox::HelpRole);
  // No is both the default and the Escape button, so Enter or Escape does not run the script.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  while (true) {
    box.exec();
    // Any button closes the box; only "Show script" reopens it, after the viewer closes.
    if (box.clickedButton() != show) break;
    ShowScript(&box, question.script);
  }
  if (box.clickedButton() == yes) return MessageAnswer::Yes;
  // Always counts only when it was offered; No, or closing the box, gives No.
  return always != nullptr && box.clickedButton() == always ? MessageAnswer::Always : MessageAnswer::No;
}

QString QtDialogService::InputBox(const QString& caption, const QString& prompt, const QString& preset) {
  const auto box = MakeInputBox(Owner(), caption, prompt, preset);
  gui_bridge::StayAboveOnTopWindows(*box);
  return box->exec() == QDialog::Accepted ? box->textValue() : preset;
}

std::optional<QString> QtDialogService::FileName(QFileDialog::AcceptMode mode, const QString& title,
                                                 const QString& filter) {
  QFileDialog dialog(Owner(), title, {}, gui_bridge::QtFileFilter(filter));
  dialog.setAcceptMode(mode);
  // Open dialogs accept only existing files; save dialogs accept any name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  gui_bridge::StayAboveOnTopWindows(dialog);
  // Cancelling, an empty selection, or an empty name caught by Chosen gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtDialogService::OpenFileName(const QString& title, const QString& filter) {
  return FileName(QFileDialog::AcceptOpen, title, filter);
}

std::optional<QString> QtDialogService::SaveFileName(const QString& title, const QString& filter) {
  return FileName(QFileDialog::AcceptSave, title, filter);
}

std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& preset) {
  auto box = std::make_unique<QInputDialog>(parent);
  box->setWindowTitle(caption);
  box->setLabelText(prompt);
  box->setInputMode(QInputDialog::TextInput);
  box->setTextValue(preset);
  if (auto* entry = box->findChild<QLineEdit*>()) {
    // About 60 average characters wide, plus 12 pixels.
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 60 + 12);
  }
  // Wide enough to show the whole caption, as TitleBarWidth measures it.
  box->setMinimumWidth(std::max(TitleBarWidth(caption), box->minimumSizeHint().width()));
  return box;
}

}  // namespace app
