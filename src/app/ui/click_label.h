#pragma once

#include "app/ui/named_widget.h"

#include <QPushButton>

namespace app {

// A link-like text that works like a button: it takes keyboard focus, Enter or Space press it,
// and screen readers offer it as a button.
class ClickLabel final : public QPushButton {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral(
        "QPushButton { color: palette(link); text-decoration: underline; border: 1px solid transparent;"
        " padding: 1px; }"
        "QPushButton:focus { border: 1px dotted palette(highlight); }"));
  }
};

// The links to the maintainers' web page and to a new mail to them, which the main window and
// the help show, under the control names given.
inline ClickLabel* SiteLink(const char* name) {
  return Described(Named<ClickLabel>(name, QStringLiteral("Visit Lumarest site")),
                   "Opens the maintainers' web page");
}
inline ClickLabel* MailLink(const char* name) {
  return Described(Named<ClickLabel>(name, QStringLiteral("Write me email")),
                   "Writes a mail to the maintainers");
}

}  // namespace app
