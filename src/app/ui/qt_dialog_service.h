#pragma once

#include "app/ui/dialog_service.h"

#include <QFileDialog>
#include <QObject>
#include <QPointer>

#include <memory>

class QInputDialog;
class QWidget;

namespace app {

// The dialogs a person answers: QMessageBox, QInputDialog, QFileDialog. Each is owned by the window
// the user last clicked or typed in (else the active window), and stays above the windows that stay
// on top.
class QtDialogService final : public QObject, public DialogService {
 public:
  QtDialogService();

  MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override;
  MessageAnswer AskToRunScript(const ScriptQuestion& question) override;
  QString InputBox(const QString& caption, const QString& prompt, const QString& preset) override;
  std::optional<QString> OpenFileName(const QString& title, const QString& filter) override;
  std::optional<QString> SaveFileName(const QString& title, const QString& filter) override;

  // The window a dialog shown now belongs to.
  QWidget* Owner() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QString> FileName(QFileDialog::AcceptMode mode, const QString& title, const QString& filter);
  QPointer<QWidget> acted_;
};

// An input box wide enough for its whole title and a 60-character answer.
std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& preset);

}  // namespace app
