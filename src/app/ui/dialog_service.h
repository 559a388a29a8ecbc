#pragma once

#include "gui_bridge/widgets/message_box.h"

#include <QString>

#include <optional>

namespace app {

using gui_bridge::AnswerWithoutButton;
using gui_bridge::MessageAnswer;
using gui_bridge::MessageButtons;
using gui_bridge::MessageKind;

// The question before a catalogue's script runs, titled "Catalogue script". "Show script" shows the
// script read-only, its invisible characters visible, and asks again.
struct ScriptQuestion {
  QString text;
  QString script;
  bool offerAlways = true;  // "Always for this script" besides Yes and No
};

// Every message box, input box and file dialog of the program goes through this, so that tests
// (and later scripts) can answer them.
class DialogService {
 public:
  virtual ~DialogService() = default;

  virtual MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) = 0;
  // Yes, No or Always; No when the box is closed.
  virtual MessageAnswer AskToRunScript(const ScriptQuestion& question) = 0;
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
