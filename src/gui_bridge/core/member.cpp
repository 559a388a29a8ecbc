/*
 * Implements the MemberCall helpers that need the bridge: text arguments and string results pass
 * through the bridge's TextConversion, file names through FileNameToQt, and Widget gives null for
 * a component that is not a QWidget.
 */
#include "gui_bridge/core/member.h"

#include <QWidget>

#include "gui_bridge/core/registrator.h"

namespace gui_bridge {

QString MemberCall::Text(int position) const {
  return bridge.Text().ToQt(Bytes(position));
}

QString MemberCall::FileName(int position) const {
  return FileNameToQt(Bytes(position));
}

void MemberCall::Return(const QString& text) const {
  engine::ResultString(result, bridge.Text().FromQt(text));
}

QWidget* MemberCall::Widget() const {
  return qobject_cast<QWidget*>(object);
}

}  // namespace gui_bridge
