#pragma once

#include <QString>

#include <optional>

namespace app {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
// YesNoAlways adds "Always for this script"; None gives a box that only its title bar closes.
enum class MessageButtons { Ok, YesNo, YesNoAlways, None };
// Closed: the box went without a button (Escape or the title bar) where no button stands for that.
enum class MessageAnswer { Ok, Yes, No, Always, Closed };

// What a box closed without a button answers: OK for an OK box, No where No is offered.
inline MessageAnswer AnswerWithoutButton(MessageButtons buttons) {
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return buttons == MessageButtons::None ? MessageAnswer::Closed : MessageAnswer::No;
}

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
