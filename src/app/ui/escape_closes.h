#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace app {

// Escape closes a tool window, as it closes a dialog.
inline void CloseOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape->setObjectName(QStringLiteral("CloseOnEscape"));
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

}  // namespace app
