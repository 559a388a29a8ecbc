#pragma once

#include "app/ui/desktop_service.h"
#include "app/ui/dialog_service.h"

#include <cstdio>

namespace app {

// Dialogs where nobody watches (the snapshot tool, benchmarks): messages go to stderr and every
// box is answered as OK, No or Cancel, or closed when it has no button.
class UnattendedDialogs final : public DialogService {
 public:
  MessageAnswer Message(MessageKind, const QString& text, MessageButtons buttons) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return AnswerWithoutButton(buttons);
  }
  MessageAnswer AskToRunScript(const ScriptQuestion& question) override {
    return Message(MessageKind::Warning, question.text, MessageButtons::YesNo);
  }
  QString InputBox(const QString&, const QString&, const QString& preset) override { return preset; }
  std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
};

// A desktop that opens nothing.
class NoDesktop final : public Desktop {
 public:
  bool OpenAddress(const QString&) override { return false; }
  bool OpenDocument(const QString&) override { return false; }
};

}  // namespace app
