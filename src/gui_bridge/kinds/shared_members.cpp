/*
 * Implements the members that many component kinds share, from creation and geometry to text,
 * appearance and visibility. Each function reads its arguments from the MemberCall and works on
 * call.Widget(), branching on the widget's concrete Qt type where kinds differ. Moves, resizes,
 * reparenting and auto-sizing end with Realign so that aligned widgets are placed again. The
 * auto-size flag is a dynamic property that FitContent checks after captions and fonts change.
 */
#include "gui_bridge/kinds/shared_members.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "common/failure.h"
#include "engine/messages.h"
#include "gui_bridge/core/error_codes.h"
#include "gui_bridge/core/registrator.h"
#include "gui_bridge/widgets/appearance.h"
#include "gui_bridge/widgets/docking.h"
#include "gui_bridge/widgets/script_panel.h"
#include "gui_bridge/widgets/text_limit.h"
#include "gui_bridge/widgets/visibility.h"

namespace gui_bridge::shared {
namespace {

// Name of the dynamic property holding the auto-size flag; an unset property reads as false.
constexpr char kAutoSizeProperty[] = "vclAutoSize";

// Walks up from container through its parents and returns true when widget is the container itself
// or any of its ancestors. Example: for form F holding panel P, IsInside(F, P) visits P, then F,
// and returns true.
bool IsInside(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = container; w; w = w->parentWidget()) {
    if (w == widget) return true;
  }
  return false;
}

// Realign runs after every move so that aligned widgets are placed again.
void Move(const MemberCall& call, int left, int top) {
  QWidget* widget = call.Widget();
  widget->move(left, top);
  Realign(widget);
}

void Resize(const MemberCall& call, int width, int height) {
  QWidget* widget = call.Widget();
  // A form with a fixed frame keeps its size fixed, at the new size.
  if (widget->isWindow() && widget->minimumSize() == widget->maximumSize()) {
    widget->setFixedSize(width, height);
  } else {
    widget->resize(width, height);
  }
  Realign(widget);
}

// QWidget::font returns a const reference, so the change is made on a copy, applied with setFont
// and followed by FitContent.
void ChangeFont(QWidget* widget, void (*change)(QFont&, const MemberCall&), const MemberCall& call) {
  QFont font = widget->font();
  change(font, call);
  widget->setFont(font);
  FitContent(widget);
}

}  // namespace

// Acts only on widgets whose auto-size property is set. A wrapped label keeps its width and takes
// the height heightForWidth gives; an unwrapped label takes its full size hint. Any other widget
// keeps its width and takes the hint's height.
void FitContent(QWidget* widget) {
  if (!widget->property(kAutoSizeProperty).toBool()) return;
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->resize(label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                    : label->sizeHint());
  } else {
    widget->resize(widget->width(), widget->sizeHint().height());
  }
  Realign(widget);
}

void Create(const MemberCall& call) {
  // The call's kind and slot go to the bridge unchanged.
  call.bridge.CreateComponent(call.kind, call.slot);
}

void Free(const MemberCall& call) {
  call.bridge.FreeComponent(call.kind, call.slot);
}

void Refresh(const MemberCall& call) {
  call.Widget()->repaint();
}

void SetParent(const MemberCall& call) {
  QWidget* widget = call.Widget();
  // An empty result means no such container: kInvalidParent is reported and nothing changes. A
  // found null container makes the widget a top-level window.
  const std::optional<QWidget*> container = call.bridge.FindContainer(call.Bytes(1));
  if (!container) {
    engine::ReportError(kInvalidParent);
    return;
  }
  // Refuses to move a widget into itself or into one of its own descendants, which would make the
  // parent chain a cycle.
  if (*container && IsInside(widget, *container)) throw common::Failure("A control cannot hold itself");
  // Captured before setParent, because Qt hides a widget when its parent changes; a remembered
  // visible flag wins over the widget's own hidden state.
  const bool visible = VisibleFlag(widget).value_or(!widget->isHidden());
  widget->setParent(*container, *container ? Qt::Widget : Qt::Window);
  // The widget is shown again only when it got a container; one made into a top-level window stays
  // hidden.
  if (*container) {
    SetVisibleFlag(widget, visible);
    widget->setVisible(visible);
  }
  Realign(widget);
}

void SetCursor(const MemberCall& call) {
  SetCursorShape(call.Widget(), call.Int(1));
}

void SetAlign(const MemberCall& call) {
  gui_bridge::SetAlign(call.Widget(), call.Int(1));
}

void GetLeft(const MemberCall& call) {
  call.Return(call.Widget()->x());
}
void GetTop(const MemberCall& call) {
  call.Return(call.Widget()->y());
}
void GetWidth(const MemberCall& call) {
  call.Return(call.Widget()->width());
}
void GetHeight(const MemberCall& call) {
  call.Return(call.Widget()->height());
}

void SetLeft(const MemberCall& call) {
  Move(call, call.Int(1), call.Widget()->y());
}
void SetTop(const MemberCall& call) {
  Move(call, call.Widget()->x(), call.Int(1));
}
void SetWidth(const MemberCall& call) {
  Resize(call, call.Int(1), call.Widget()->height());
}
void SetHeight(const MemberCall& call) {
  Resize(call, call.Widget()->width(), call.Int(1));
}

void SetPosition(const MemberCall& call) {
  const int left = call.Int(1);
  const int top = call.Int(2);
  const int width = call.Int(3);
  const int height = call.Int(4);
  Move(call, left, top);
  // All four arguments are read first; the widget is then moved and resized, and each step
  // realigns.
  Resize(call, width, height);
}

void GetHandle(const MemberCall& call) {
  // winId gives the widget a native window if it has none; the id is returned as a 32-bit integer.
  call.Return(static_cast<std::int32_t>(call.Widget()->winId()));
}

void GetSurfaceHandle(const MemberCall& call) {
  const QWidget* surface = call.Widget()->nativeParentWidget();
  // Returns 0 when the widget has no native ancestor.
  call.Return(surface ? static_cast<std::int32_t>(surface->winId()) : 0);
}

void GetVisible(const MemberCall& call) {
  const QWidget* widget = call.Widget();
  // A remembered visible flag is preferred over isVisible.
  call.Return(VisibleFlag(widget).value_or(widget->isVisible()));
}

void SetVisible(const MemberCall& call) {
  QWidget* widget = call.Widget();
  const bool visible = call.Bool(1);
  // When a remembered flag exists it is updated. A widget without a parent widget stops there, so
  // this member does not show or hide a top-level window.
  if (VisibleFlag(widget)) {
    SetVisibleFlag(widget, visible);
    if (!widget->parentWidget()) return;
  }
  widget->setVisible(visible);
}

void GetEnabled(const MemberCall& call) {
  call.Return(call.Widget()->isEnabled());
}

void SetEnabled(const MemberCall& call) {
  call.Widget()->setEnabled(call.Bool(1));
}

void GetCaption(const MemberCall& call) {
  // Checks run in order for a button, a label and a ScriptPanel; any other widget answers with its
  // window title.
  if (auto* button = call.As<QAbstractButton>()) return call.Return(button->text());
  if (auto* label = call.As<QLabel>()) return call.Return(label->text());
  if (auto* panel = call.As<ScriptPanel>()) return call.Return(panel->caption());
  call.Return(call.Widget()->windowTitle());
}

void SetCaption(const MemberCall& call) {
  const QString caption = call.Text(1);
  if (auto* button = call.As<QAbstractButton>()) {
    button->setText(caption);
  } else if (auto* label = call.As<QLabel>()) {
    label->setText(caption);
  } else if (auto* panel = call.As<ScriptPanel>()) {
    panel->setCaption(caption);
  } else {
    call.Widget()->setWindowTitle(caption);
  }
  FitContent(call.Widget());
}

void GetText(const MemberCall& call) {
  if (auto* edit = call.As<QLineEdit>()) return call.Return(edit->text());
  if (auto* memo = call.As<QPlainTextEdit>()) return call.Return(memo->toPlainText());
  if (auto* rich = call.As<QTextEdit>()) return call.Return(rich->toPlainText());
  // Widgets of any other type return no value.
  if (auto* combo = call.As<QComboBox>()) return call.Return(combo->currentText());
}

void SetText(const MemberCall& call) {
  const QString text = call.Text(1);
  // Line edits and combo boxes take the whole text through SetWholeText, while memos and rich
  // edits replace their plain text.
  if (call.As<QLineEdit>() || call.As<QComboBox>()) SetWholeText(call.Widget(), text);
  if (auto* memo = call.As<QPlainTextEdit>()) memo->setPlainText(text);
  if (auto* rich = call.As<QTextEdit>()) rich->setPlainText(text);
}

void SetColor(const MemberCall& call) {
  SetBackground(call.Widget(), ColorFromPacked(call.Int(1)));
}

void SetFontColor(const MemberCall& call) {
  SetTextColor(call.Widget(), ColorFromPacked(call.Int(1)));
}

void SetFontSize(const MemberCall& call) {
  ChangeFont(
      call.Widget(),
      [](QFont& font, const MemberCall& c) {
        const int points = c.Int(1);
        // A size of zero or less leaves the font unchanged, but FitContent still runs.
        if (points > 0) font.setPointSize(points);
      },
      call);
}

void SetFontName(const MemberCall& call) {
  ChangeFont(
      call.Widget(), [](QFont& font, const MemberCall& c) { font.setFamily(c.Text(1)); }, call);
}

void SetMaxLength(const MemberCall& call) {
  LimitText(call.Widget(), call.Int(1));
}

void SetBorderStyle(const MemberCall& call) {
  SetBorder(call.Widget(), call.Int(1));
}

void SetAutoSize(const MemberCall& call) {
  // Stored first so that FitContent sees the new flag; turning it off leaves the current size as
  // it is.
  call.Widget()->setProperty(kAutoSizeProperty, call.Bool(1));
  FitContent(call.Widget());
}

void SetWordWrap(const MemberCall& call) {
  const bool wrap = call.Bool(1);
  if (auto* label = call.As<QLabel>()) label->setWordWrap(wrap);
  if (auto* memo = call.As<QPlainTextEdit>()) {
    memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  }
  if (auto* rich = call.As<QTextEdit>())
    rich->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  // A check box's caption cannot wrap in Qt; the flag is accepted and changes nothing.
}

void GetMouseX(const MemberCall& call) {
  call.Return(call.bridge.MouseX());
}
void GetMouseY(const MemberCall& call) {
  call.Return(call.bridge.MouseY());
}

}  // namespace gui_bridge::shared
