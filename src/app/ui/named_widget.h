#pragma once

#include <QLatin1String>
#include <QLayout>
#include <QPushButton>

#include <utility>

namespace app {

// Every control carries a fixed object name (Edit1, Button4, ...), by which tests and scripts
// find it.
template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

inline QPushButton* Button(const char* name, const char* caption) {
  return Named<QPushButton>(name, QLatin1String(caption));
}

// What screen readers and GUI test tools say of a control: the name that it goes by (by default
// its caption) and what it is for.
template <typename Widget>
Widget* Described(Widget* widget, const char* description) {
  widget->setAccessibleDescription(QLatin1String(description));
  return widget;
}
template <typename Widget>
Widget* Described(Widget* widget, const char* name, const char* description) {
  widget->setAccessibleName(QLatin1String(name));
  return Described(widget, description);
}

// A named button at the end of `layout` whose click calls `handler` of `form`.
template <typename Form>
QPushButton* AddButton(QLayout* layout, Form* form, const char* name, const char* caption,
                       void (Form::*handler)()) {
  QPushButton* button = Button(name, caption);
  QObject::connect(button, &QPushButton::clicked, form, handler);
  layout->addWidget(button);
  return button;
}

}  // namespace app
