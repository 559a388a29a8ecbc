/*
 * Wraps its items into rows. setGeometry records the width it gets, and Height measures the rows
 * at that width, or at one-row width before the first layout, through the same Arrange that places
 * them.
 */
#include "app/ui/flow_layout.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace app {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
  setSpacing(QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
}

// The layout owns its items; takeAt returns null past the end, which stops the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const {
  // At least the widest single item, since each item can sit on a row of its own.
  int widest = 0;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) widest = std::max(widest, item->sizeHint().width());
  }
  return {widest + contentsMargins().left() + contentsMargins().right(), Height()};
}

QSize FlowLayout::sizeHint() const {
  return {OneRowWidth(), Height()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const int before = Height();
  width_ = rect.width();
  Arrange(rect, true);
  // A row more or less: the window above has to make room or may take it back.
  if (Height() != before) invalidate();
}

int FlowLayout::OneRowWidth() const {
  int width = 0;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) width += item->sizeHint().width() + spacing();
  }
  // Adds one spacing per item, then removes the last one: widths 80 and 60 with spacing 6 give 146
  // plus margins, and no items give just the margins.
  return std::max(0, width - spacing()) + contentsMargins().left() + contentsMargins().right();
}

int FlowLayout::Height() const {
  return Arrange(QRect(0, 0, width_ < 0 ? OneRowWidth() : width_, 0), false);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int x = area.x();
  int y = area.y();
  int rowHeight = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;  // hidden widgets take no room
    const QSize size = item->sizeHint();
    // An item that is first in its row never wraps, so one wider than the area still gets a row to
    // itself; right() is inclusive, hence the + 1.
    if (x > area.x() && x + size.width() > area.right() + 1) {
      x = area.x();
      y += rowHeight + spacing();
      rowHeight = 0;
    }
    if (place) item->setGeometry(QRect(QPoint(x, y), size));
    x += size.width() + spacing();
    rowHeight = std::max(rowHeight, size.height());
  }
  return y + rowHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace app
