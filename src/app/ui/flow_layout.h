#pragma once

#include <QLayout>
#include <QList>

namespace app {

// Lays its items out in rows, left to right, starting a new row where the next item would not
// fit: a row of controls that gives way to a narrow window instead of widening it. It asks for
// the height that its rows take at the width it has, so a window grows taller as it gets
// narrower rather than cutting a row off.
class FlowLayout final : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int OneRowWidth() const;
  // Places the items in `rect` (or only measures) and gives the height they take.
  int Arrange(const QRect& rect, bool place) const;
  int Height() const;

  QList<QLayoutItem*> items_;
  int width_ = -1;  // as last laid out; -1: not yet, and laid out in one row
};

}  // namespace app
