#pragma once

#include "app/dialog_service.h"

namespace app {

// The dialogs a person answers: QMessageBox, QInputDialog, QFileDialog over the active window.
class QtDialogService final : public DialogService {
 public:
  MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override;
  QString InputBox(const QString& caption, const QString& prompt, const QString& preset) override;
  std::optional<QString> OpenFileName(const QString& title, const QString& filter) override;
  std::optional<QString> SaveFileName(const QString& title, const QString& filter) override;
};

}  // namespace app
