#pragma once

class QString;
class QWidget;

namespace gui_bridge {

// The most characters the user may type into a field; text that the script sets is kept whole.
// 0 means no limit. Works on edits, combo boxes and the multi-line fields.
void LimitText(QWidget* field, int length);
// Sets the whole text of an edit or combo box as the script gives it, past any limit.
void SetWholeText(QWidget* field, const QString& text);

}  // namespace gui_bridge
