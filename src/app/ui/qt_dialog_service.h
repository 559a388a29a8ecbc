#pragma once

#include "app/ui/dialog_service.h"

#include <memory>

class QInputDialog;
class QWidget;

namespace app {

// The dialogs a person answers: QMessageBox, QInputDialog, QFileDialog over the active window.
class QtDialogService final : public DialogService {
 public:
  MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override;
  MessageAnswer AskToRunScript(const ScriptQuestion& question) override;
  QString InputBox(const QString& caption, const QString& prompt, const QString& preset) override;
  std::optional<QString> OpenFileName(const QString& title, const QString& filter) override;
  std::optional<QString> SaveFileName(const QString& title, const QString& filter) override;
};

// An input box wide enough for its whole title and a 60-character answer.
std::unique_ptr<QInputDialog> MakeInputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                           const QString& preset);

}  // namespace app
