#pragma once

#include <optional>

class QObject;
class QWidget;

// A control that the bridge made keeps its own visible flag: Qt would open a control without a
// parent as a window of its own, so the control shows only once it has a parent.
namespace gui_bridge {

// A new control remembers that it shows once it has a parent.
void MarkVisibleWhenParented(QObject* control);
// The control's own flag; none for a control that the bridge did not make.
std::optional<bool> VisibleFlag(const QWidget* control);
void SetVisibleFlag(QWidget* control, bool visible);

}  // namespace gui_bridge
