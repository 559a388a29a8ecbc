#include "app/ui/window_placement.h"

#include "desktop/x11/frame_extents.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace app {
namespace {

// Moved (and if need be shrunk) to lie fully inside `area`.
QRect KeptInside(QRect frame, const QRect& area) {
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  return frame;
}

QRect CentredOver(const QRect& area, QSize size) {
  return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
          size.width(), size.height()};
}

bool Framed(const QWidget& window) {
  return window.frameGeometry() != window.geometry();
}

// The frame that the window manager will draw around `window`: an X11 window manager tells
// before the window is mapped; elsewhere only a window shown before has a known frame.
QMargins ExpectedFrame(QWidget& window) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const auto frame = desktop::ExpectedFrame({}, static_cast<desktop::WindowId>(window.winId()));
    return frame ? QMargins(frame->left, frame->top, frame->right, frame->bottom) : QMargins();
  }
  if (!Framed(window)) return {};
  const QRect outer = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
          outer.bottom() - client.bottom()};
}

// Places its window, frame included, each time it is shown from hidden: before the window is
// mapped, so that it appears where it belongs at once.
class Placer final : public QObject {
 public:
  Placer(QWidget& window, std::function<QRect(const QMargins&)> frameFor)
      : QObject(&window), window_(window), frameFor_(std::move(frameFor)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
      const QMargins frame = ExpectedFrame(window_);
      window_.setGeometry(frameFor_(frame).marginsRemoved(frame));
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<QRect(const QMargins&)> frameFor_;
};

}  // namespace

QRect CentredIn(const QRect& area, QSize size) {
  return CentredOver(area, size.boundedTo(area.size()));
}

QRect BesideOrOver(const QRect& owner, QSize size, const QRect& area) {
  for (const int left : {owner.right() + 1, owner.left() - size.width()}) {
    const QRect beside = KeptInside(QRect(QPoint(left, owner.top()), size), area);
    if (beside.left() == left && beside.size() == size) return beside;
  }
  return KeptInside(CentredOver(owner, size), area);
}

int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The window manager's icon and three buttons, each about a line high, with room around them.
  return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8) + 32;
}

void PlaceWhenShown(QWidget& window, std::function<QRect(const QMargins& frame)> frameFor) {
  new Placer(window, std::move(frameFor));
}

void PlaceBesideParentWhenShown(QWidget& tool) {
  PlaceWhenShown(tool, [&tool](const QMargins& frame) {
    const QWidget& owner = *tool.parentWidget()->window();
    const QSize size = tool.size().grownBy(frame);
    return BesideOrOver(owner.frameGeometry(), size, owner.screen()->availableGeometry());
  });
}

}  // namespace app
