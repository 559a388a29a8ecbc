#pragma once

class QWidget;

// Docking of controls to an edge or the whole client area of their parent, which Qt widgets do
// not have: the parent's docked children are laid out in the order they were docked, top edges
// first, then bottom, left, right and the client area, again whenever the parent resizes.
namespace gui_bridge {

// 1 left, 2 right, 3 bottom, 4 top, 5 client area, 6 none; other values change nothing.
void SetAlign(QWidget* child, int align);
// Lays out the docked children of `child`'s parent again, after `child` moved or resized, and
// `child`'s own: a hidden widget hears of its new size only once it shows.
void Realign(QWidget* child);

}  // namespace gui_bridge
