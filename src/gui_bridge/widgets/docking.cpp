/*
 * Emulates edge docking. SetAlign stores the alignment as a dynamic property on the child, and
 * Realign registers the child with a Docker, one per parent, found by object name. The Docker
 * watches the parent's resizes and the children's show and hide events. On each of these it lays
 * out its children by cutting them from the parent's contents rect. Children are held by QPointer,
 * so a destroyed child drops out of layout without being removed from the list.
 */
#include "gui_bridge/widgets/docking.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace gui_bridge {
namespace {

enum Align { kLeft = 1, kRight = 2, kBottom = 3, kTop = 4, kClient = 5, kNone = 6 };
constexpr char kAlignProperty[] = "vclAlign";
constexpr char kDockerName[] = "vclDocker";

int AlignOf(const QWidget* child) {
  return child->property(kAlignProperty).toInt();
}

// Lives on the parent and keeps its docked children in docking order.
class Docker : public QObject {
 public:
  explicit Docker(QWidget* parent) : QObject(parent), parent_(parent) {
    setObjectName(kDockerName);
    parent->installEventFilter(this);
  }

  static Docker& Of(QWidget* parent) {
    if (auto* docker = parent->findChild<Docker*>(kDockerName, Qt::FindDirectChildrenOnly)) return *docker;
    return *new Docker(parent);
  }

  void Dock(QWidget* child) {
    for (const QPointer<QWidget>& docked : children_) {
      if (docked == child) return;
    }
    children_.emplace_back(child);
    child->installEventFilter(this);
  }

  // busy_ stops a nested layout started by events that placing children raises.
  void Layout() {
    if (busy_) return;
    busy_ = true;
    // Each placed child shrinks free. With free at 0,0 and 100x50, a top child 10 high gets 0,0
    // 100x10 and free then starts at y 10. A bottom child 5 high then gets y 49+1-5=45, and free
    // ends at y 44.
    QRect free = parent_->contentsRect();
    for (int align : {kTop, kBottom, kLeft, kRight, kClient}) {
      for (const QPointer<QWidget>& child : children_) {
        // A child reparented elsewhere, aligned to none or hidden is skipped but stays in the
        // list.
        if (child && child->parentWidget() == parent_ && AlignOf(child) == align && !child->isHidden()) {
          Place(child, align, free);
        }
      }
    }
    busy_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((watched == parent_ && type == QEvent::Resize) ||
        (watched != parent_ && (type == QEvent::Show || type == QEvent::Hide))) {
      Layout();
    }
    // Returns false so the watched widgets still get every event.
    return false;
  }

 private:
  static void Place(QWidget* child, int align, QRect& free) {
    const int w = child->width();
    const int h = child->height();
    switch (align) {
      case kTop:
        child->setGeometry(free.left(), free.top(), free.width(), h);
        free.setTop(free.top() + h);
        break;
      case kBottom:
        child->setGeometry(free.left(), free.bottom() + 1 - h, free.width(), h);
        free.setBottom(free.bottom() - h);
        break;
      case kLeft:
        child->setGeometry(free.left(), free.top(), w, free.height());
        free.setLeft(free.left() + w);
        break;
      case kRight:
        child->setGeometry(free.right() + 1 - w, free.top(), w, free.height());
        free.setRight(free.right() - w);
        break;
      default:
        child->setGeometry(free);
        break;
    }
  }

  QWidget* parent_;
  std::vector<QPointer<QWidget>> children_;
  bool busy_ = false;
};

}  // namespace

void SetAlign(QWidget* child, int align) {
  if (align < kLeft || align > kNone) return;
  // None clears the property, which AlignOf then reads as 0, so layout skips the child.
  child->setProperty(kAlignProperty, align == kNone ? QVariant() : QVariant(align));
  Realign(child);
}

void Realign(QWidget* child) {
  auto layout = [](QWidget* parent) {
    if (auto* docker = parent->findChild<Docker*>(kDockerName, Qt::FindDirectChildrenOnly)) docker->Layout();
  };
  layout(child);
  QWidget* parent = child->parentWidget();
  if (!parent || child->isWindow()) return;
  if (AlignOf(child) != 0) Docker::Of(parent).Dock(child);
  layout(parent);
}

}  // namespace gui_bridge
