#pragma once

#include <QString>

class QWidget;

// The message boxes of every program with Qt's windows: the program's own and kivo's.
namespace gui_bridge {

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };
// YesNoAlways adds "Always for this script"; None gives a box that only its title bar closes.
enum class MessageButtons { Ok, YesNo, YesNoAlways, YesNoCancel, SaveDiscardCancel, None };
// Closed: the box went without a button (Escape or the title bar) where no button stands for that.
enum class MessageAnswer { Ok, Yes, No, Always, Cancel, Save, Discard, Closed };

// What a box closed without a button answers: OK for an OK box, Cancel where Cancel is offered, No
// where No is.
inline MessageAnswer AnswerWithoutButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNoCancel:
    case MessageButtons::SaveDiscardCancel:
      return MessageAnswer::Cancel;
    case MessageButtons::None:
      return MessageAnswer::Closed;
    default:
      return MessageAnswer::No;
  }
}

// A modal box over `parent`, waiting for its answer. The kind gives the icon and the caption; a
// plain box has no icon and carries `programName`.
MessageAnswer ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons,
                             const QString& programName);

// A dialog shown while a window that stays on top is open stays on top too, so that it never opens
// beneath that window and leaves the program looking frozen.
void StayAboveOnTopWindows(QWidget& dialog);

}  // namespace gui_bridge
