/*
 * Draws a raised panel frame one pixel wide, then centres its caption in the contents rect.
 * setCaption schedules a repaint, so a new caption shows at once.
 */
#include "gui_bridge/widgets/script_panel.h"

#include <QPainter>

namespace gui_bridge {

ScriptPanel::ScriptPanel() {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void ScriptPanel::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void ScriptPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  // A disabled panel draws its caption in the disabled window-text colour.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

}  // namespace gui_bridge
