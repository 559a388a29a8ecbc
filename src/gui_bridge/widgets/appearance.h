#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

// How the colours, cursors and borders that scripts give as numbers look on Qt widgets.
namespace gui_bridge {

// Colours are packed with red in bits 0-7, green in 8-15 and blue in 16-23.
QColor ColorFromPacked(std::int32_t packed);
std::int32_t PackedFromColor(const QColor& color);

// The background: the text area of fields and lists, the window of everything else.
void SetBackground(QWidget* widget, const QColor& color);
QColor Background(const QWidget* widget);
void SetTextColor(QWidget* widget, const QColor& color);

// 1 arrow, 2 default, 3 pointing hand, 4 drag, 5 cross, 6 help; other values change nothing.
void SetCursorShape(QWidget* widget, int shape);
// A control's border: 2 a single line, 3 none; other values change nothing.
void SetBorder(QWidget* widget, int style);

}  // namespace gui_bridge
