/*
 * Turns the numbers scripts use for colours, cursors and borders into Qt palette, cursor and frame
 * settings. SetBackground and Background agree through HasTextArea on which palette role holds the
 * background, so reading it back gives what was set.
 */
#include "gui_bridge/widgets/appearance.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QWidget>

namespace gui_bridge {
namespace {

// Fields and lists paint their text area in the base colour.
bool HasTextArea(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
         qobject_cast<const QComboBox*>(widget);
}

}  // namespace

// Bits above 23 are ignored: 255 gives red 255, green 0, blue 0, and a negative value keeps its
// bit pattern through the unsigned cast.
QColor ColorFromPacked(std::int32_t packed) {
  const auto bits = static_cast<std::uint32_t>(packed);
  return QColor(static_cast<int>(bits & 255u), static_cast<int>((bits >> 8) & 255u),
                static_cast<int>((bits >> 16) & 255u));
}

std::int32_t PackedFromColor(const QColor& color) {
  // The inverse of ColorFromPacked: bits 24 and up are always zero and alpha is dropped.
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(HasTextArea(widget) ? QPalette::Base : QPalette::Window, color);
  widget->setPalette(palette);
  // Without auto fill the widget would not paint its Window role and would show its parent
  // through.
  widget->setAutoFillBackground(true);
}

QColor Background(const QWidget* widget) {
  return widget->palette().color(HasTextArea(widget) ? QPalette::Base : QPalette::Window);
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // Labels read WindowText, editors Text and buttons ButtonText, so all three roles are set.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, color);
  }
  widget->setPalette(palette);
}

void SetCursorShape(QWidget* widget, int shape) {
  switch (shape) {
    case 1:
      widget->setCursor(Qt::ArrowCursor);
      break;
    case 2:
      widget->unsetCursor();
      break;
    case 3:
      widget->setCursor(Qt::PointingHandCursor);
      break;
    case 4:
      widget->setCursor(Qt::DragMoveCursor);
      break;
    case 5:
      widget->setCursor(Qt::CrossCursor);
      break;
    case 6:
      widget->setCursor(Qt::WhatsThisCursor);
      break;
    default:
      break;
  }
}

void SetBorder(QWidget* widget, int style) {
  if (style != 2 && style != 3) return;
  const bool framed = style == 2;
  // QLineEdit is not a QFrame, so it needs its own branch; widgets of other classes keep their
  // border.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setFrame(framed);
  } else if (auto* frame = qobject_cast<QFrame*>(widget)) {
    frame->setFrameStyle(framed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    frame->setLineWidth(1);
  }
}

}  // namespace gui_bridge
