#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <functional>
#include <utility>

namespace app {

// Escape closes a tool window, as it closes a dialog.
inline void CloseOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape->setObjectName(QStringLiteral("CloseOnEscape"));
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

// A control that would keep every Escape for itself (a code editor) keeps it only while `wanted`
// says so, as while its completion list is open; otherwise Escape closes the window.
class EscapeWhenWanted final : public QObject {
 public:
  EscapeWhenWanted(QWidget& control, std::function<bool()> wanted)
      : QObject(&control), wanted_(std::move(wanted)) {
    control.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || wanted_())
      return false;
    event->ignore();
    return true;
  }

 private:
  std::function<bool()> wanted_;
};

}  // namespace app
