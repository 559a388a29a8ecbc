#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

class QSplitter;
class QWidget;

namespace app {

// Where windows open. Rectangles are outer frames (title bar and borders included) in screen
// pixels; `area` is the part of a screen that windows may take.

// `size` (bounded by `area`) centred in `area`.
QRect CentredIn(const QRect& area, QSize size);
// Beside `owner`, right or else left, where that is fully inside `area`; otherwise centred over
// `owner` and moved fully inside `area`.
QRect BesideOrOver(const QRect& owner, QSize size, const QRect& area);

// A frame saved as `saved`, shown again on a screen whose free part is `area`: whole and inside
// it, no larger than it.
QRect RestoredFrame(const QRect& saved, const QRect& area);

// The width a window needs to show `title` whole in its title bar, beside the window manager's
// icon and buttons.
int TitleBarWidth(const QString& title);

// Gives `window` the frame that `frameFor` chooses, given the margins that the window manager
// will draw, whenever the window is shown from hidden.
void PlaceWhenShown(QWidget& window, std::function<QRect(const QMargins& frame)> frameFor);

// A tool window: beside its parent's window or over it, on that window's screen.
void PlaceBesideParentWhenShown(QWidget& tool);

// Shows `window` again with the frame it had when last hidden, kept inside the current screen,
// with the widths of its lists' columns and the sizes of the splitters that the user moved; saves
// them under `key` (and `key`.<object name> for the splitters and lists) in the [Windows] section of
// `configFile` when it hides. Splitters and lists are found among the window's named children.
void RememberPlacement(QWidget& window, const std::string& configFile, const std::string& key);

// Whether the user has sized `splitter`, by its handle or in an earlier run: its sizes are then
// theirs, not the layout's.
bool SizedByUser(const QSplitter& splitter);

}  // namespace app
