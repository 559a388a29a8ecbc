#pragma once

#include "gui_bridge/widgets/message_box.h"

#include <QString>

#include <optional>

namespace app {

using gui_bridge::AnswerWithoutButton;
using gui_bridge::MessageAnswer;
using gui_bridge::MessageButtons;
using gui_bridge::MessageKind;

// Every message box, input box and file dialog of the program goes through this, so that tests
// (and later scripts) can answer them.
class DialogService {
 public:
  virtual ~DialogService() = default;

  virtual MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
  // Cancelling gives the preset back.
  virtual QString InputBox(const QString& caption, const QString& prompt, const QString& preset) = 0;
  // `filter` is written "Description|patterns|Description|patterns"; nullopt when cancelled.
  virtual std::optional<QString> OpenFileName(const QString& title, const QString& filter) = 0;
  virtual std::optional<QString> SaveFileName(const QString& title, const QString& filter) = 0;

  void Show(MessageKind kind, const QString& text) { Message(kind, text, MessageButtons::Ok); }
  bool AskYesNo(const QString& text) {
    return Message(MessageKind::Confirmation, text, MessageButtons::YesNo) == MessageAnswer::Yes;
  }
};

}  // namespace app
