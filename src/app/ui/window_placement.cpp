#include "app/ui/window_placement.h"

#include "app/config/window_geometry.h"
#include "desktop/x11/frame_extents.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace app {
namespace {

constexpr char kSizedByUser[] = "sizedByUser";
constexpr char kPlacer[] = "Placer";

// Moved (and if need be shrunk) to lie fully inside `area`.
QRect KeptInside(QRect frame, const QRect& area) {
  frame.setSize(frame.size().boundedTo(area.size()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  return frame;
}

QRect CentredOver(const QRect& area, QSize size) {
  return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
          size.width(), size.height()};
}

bool Framed(const QWidget& window) {
  return window.frameGeometry() != window.geometry();
}

// The frame that the window manager will draw around `window`: an X11 window manager tells
// before the window is mapped; elsewhere only a window shown before has a known frame.
QMargins ExpectedFrame(QWidget& window) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const auto frame = desktop::ExpectedFrame({}, static_cast<desktop::WindowId>(window.winId()));
    return frame ? QMargins(frame->left, frame->top, frame->right, frame->bottom) : QMargins();
  }
  if (!Framed(window)) return {};
  const QRect outer = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
          outer.bottom() - client.bottom()};
}

// Places its window, frame included, each time it is shown from hidden: before the window is
// mapped, so that it appears where it belongs at once.
class Placer final : public QObject {
 public:
  Placer(QWidget& window, std::function<QRect(const QMargins&)> frameFor)
      : QObject(&window), window_(window), frameFor_(std::move(frameFor)) {
    setObjectName(QLatin1String(kPlacer));
    window.installEventFilter(this);
  }

  // A frame saved earlier, when there is one, instead of the chosen one.
  void Remember(std::function<std::optional<QRect>()> saved) { saved_ = std::move(saved); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
      const QMargins frame = ExpectedFrame(window_);
      const std::optional<QRect> saved = saved_ ? saved_() : std::nullopt;
      const QRect outer = saved ? RestoredFrame(*saved, AreaFor(*saved)) : frameFor_(frame);
      window_.setGeometry(outer.marginsRemoved(frame));
    }
    return false;
  }

 private:
  // The screen that the frame was on, or the window's own when that screen is gone.
  QRect AreaFor(const QRect& frame) const {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    return (screen != nullptr ? screen : window_.screen())->availableGeometry();
  }

  QWidget& window_;
  std::function<QRect(const QMargins&)> frameFor_;
  std::function<std::optional<QRect>()> saved_;
};

std::vector<int> NumbersOf(const QRect& frame) {
  return {frame.x(), frame.y(), frame.width(), frame.height()};
}

std::optional<QRect> FrameOf(const std::optional<std::vector<int>>& numbers) {
  if (!numbers || numbers->size() != 4 || (*numbers)[2] <= 0 || (*numbers)[3] <= 0) return std::nullopt;
  return QRect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

// Keeps a window's frame, splitters and columns in config.ini: saved when it hides, the splitters
// and columns restored when it is first shown (its frame is the Placer's).
class Memory final : public QObject {
 public:
  Memory(QWidget& window, std::string configFile, std::string key)
      : QObject(&window), window_(window), configFile_(std::move(configFile)), key_(std::move(key)) {
    window.installEventFilter(this);
    for (QSplitter* splitter : Parts<QSplitter>()) {
      connect(splitter, &QSplitter::splitterMoved, splitter,
              [splitter] { splitter->setProperty(kSizedByUser, true); });
    }
  }

  std::optional<QRect> SavedFrame() const { return FrameOf(ReadGeometry(configFile_, key_)); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->spontaneous()) return false;
    if (event->type() == QEvent::Show && !restored_) RestoreParts();
    if (event->type() == QEvent::Hide) Save();
    return false;
  }

 private:
  // The window's own named splitters or lists, not those of the windows it owns.
  template <typename Part>
  std::vector<Part*> Parts() const {
    std::vector<Part*> parts;
    for (Part* part : window_.findChildren<Part*>()) {
      if (part->window() == &window_ && !part->objectName().isEmpty()) parts.push_back(part);
    }
    return parts;
  }

  std::string KeyOf(const QObject& part) const { return key_ + '.' + part.objectName().toStdString(); }

  void RestoreParts() {
    restored_ = true;
    for (QTreeView* list : Parts<QTreeView>()) {
      const auto widths = ReadGeometry(configFile_, KeyOf(*list));
      if (!widths || static_cast<int>(widths->size()) != list->header()->count()) continue;
      for (int column = 0; column < list->header()->count(); ++column) {
        if ((*widths)[column] > 0 && !list->isColumnHidden(column))
          list->setColumnWidth(column, (*widths)[column]);
      }
    }
    // Sizes fit the splitter once the window has laid it out at its new size.
    QMetaObject::invokeMethod(this, &Memory::RestoreSplitters, Qt::QueuedConnection);
  }

  void RestoreSplitters() {
    for (QSplitter* splitter : Parts<QSplitter>()) {
      const auto sizes = ReadGeometry(configFile_, KeyOf(*splitter));
      if (!sizes || static_cast<int>(sizes->size()) != splitter->count() || std::ranges::min(*sizes) <= 0)
        continue;
      splitter->setSizes(QList<int>(sizes->begin(), sizes->end()));
      splitter->setProperty(kSizedByUser, true);
    }
  }

  void Save() const {
    if (configFile_.empty()) return;
    WindowGeometry values{{key_, NumbersOf(window_.frameGeometry())}};
    for (const QSplitter* splitter : Parts<QSplitter>()) {
      if (!SizedByUser(*splitter)) continue;
      const QList<int> sizes = splitter->sizes();
      values[KeyOf(*splitter)] = {sizes.begin(), sizes.end()};
    }
    for (const QTreeView* list : Parts<QTreeView>()) {
      std::vector<int>& widths = values[KeyOf(*list)];
      for (int column = 0; column < list->header()->count(); ++column)
        widths.push_back(list->header()->sectionSize(column));
    }
    WriteGeometry(configFile_, values);
  }

  QWidget& window_;
  std::string configFile_;
  std::string key_;
  bool restored_ = false;
};

}  // namespace

QRect CentredIn(const QRect& area, QSize size) {
  return CentredOver(area, size.boundedTo(area.size()));
}

QRect RestoredFrame(const QRect& saved, const QRect& area) {
  return KeptInside(saved, area);
}

QRect BesideOrOver(const QRect& owner, QSize size, const QRect& area) {
  for (const int left : {owner.right() + 1, owner.left() - size.width()}) {
    const QRect beside = KeptInside(QRect(QPoint(left, owner.top()), size), area);
    if (beside.left() == left && beside.size() == size) return beside;
  }
  return KeptInside(CentredOver(owner, size), area);
}

int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The window manager's icon and three buttons, each about a line high, with room around them.
  return metrics.horizontalAdvance(title) + 4 * (metrics.height() + 8) + 32;
}

void PlaceWhenShown(QWidget& window, std::function<QRect(const QMargins& frame)> frameFor) {
  new Placer(window, std::move(frameFor));
}

void PlaceBesideParentWhenShown(QWidget& tool) {
  PlaceWhenShown(tool, [&tool](const QMargins& frame) {
    const QWidget& owner = *tool.parentWidget()->window();
    const QSize size = tool.size().grownBy(frame);
    return BesideOrOver(owner.frameGeometry(), size, owner.screen()->availableGeometry());
  });
}

void RememberPlacement(QWidget& window, const std::string& configFile, const std::string& key) {
  auto* placer =
      static_cast<Placer*>(window.findChild<QObject*>(QLatin1String(kPlacer), Qt::FindDirectChildrenOnly));
  Q_ASSERT(placer != nullptr);  // placed by PlaceWhenShown
  auto* memory = new Memory(window, configFile, key);
  placer->Remember([memory] { return memory->SavedFrame(); });
}

bool SizedByUser(const QSplitter& splitter) {
  return splitter.property(kSizedByUser).toBool();
}

}  // namespace app
