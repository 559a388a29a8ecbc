/*
 * Keeps the bridge's own visible flag as a dynamic Qt property on the control, so no control class
 * needs a field for it.
 */
#include "gui_bridge/widgets/visibility.h"

#include <QVariant>
#include <QWidget>

namespace gui_bridge {
namespace {

constexpr char kVisibleProperty[] = "vclVisible";

}  // namespace

void MarkVisibleWhenParented(QObject* control) {
  control->setProperty(kVisibleProperty, true);
}

std::optional<bool> VisibleFlag(const QWidget* control) {
  const QVariant flag = control->property(kVisibleProperty);
  // With no property set, the bridge never marked this control.
  if (!flag.isValid()) return std::nullopt;
  return flag.toBool();
}

void SetVisibleFlag(QWidget* control, bool visible) {
  control->setProperty(kVisibleProperty, visible);
}

}  // namespace gui_bridge
