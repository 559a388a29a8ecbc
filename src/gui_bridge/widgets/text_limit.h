#pragma once

class QWidget;

namespace gui_bridge {

// Qt's multi-line fields have no maximum length: typed characters beyond `length` are taken
// back as they arrive. 0 means no limit.
void LimitText(QWidget* field, int length);

}  // namespace gui_bridge
