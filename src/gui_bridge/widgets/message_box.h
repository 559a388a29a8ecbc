#pragma once

#include <QString>

class QWidget;

// The message boxes of every program with Qt's windows: the program's own and kivo's.
namespace gui_bridge {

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

// A modal box over `parent`, waiting for its answer. The kind gives the icon and the caption; a
// plain box has no icon and carries `programName`.
MessageAnswer ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text, MessageButtons buttons,
                             const QString& programName);

}  // namespace gui_bridge
