/*
 * Script handlers reach Qt along one path. A Bind member reads the handler text and calls
 * TVCLRegistrator::Bind, which stores the text in handlers_ under a running binding count. Bind
 * writes that count into the tag byte of the given slot. On an event's first binding it also
 * records the slot in a 4-bit field and connects a Qt signal or installs this object as event
 * filter. When a signal fires or eventFilter sees a mouse event, RunHandler reads the byte back
 * and executes the text as a statement in the engine's current function call. The filter also
 * emits formsChanged when a script form hides or closes.
 */
#include "gui_bridge/core/events.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <exception>

#include "engine/function_call.h"
#include "engine/messages.h"
#include "gui_bridge/core/error_codes.h"
#include "gui_bridge/core/registrator.h"
#include "gui_bridge/widgets/script_file_dialog.h"
#include "gui_bridge/widgets/script_media_player.h"
#include "gui_bridge/widgets/script_timer.h"

// Event binding and dispatch. Every component carries three 8-bit handler numbers in its tag
// (slot 1 in bits 0-7, slot 2 in bits 8-15, slot 3 in bits 16-23). The tag and the bridge's
// connections are noted on the component under properties of that bridge's own: a second binding
// of an event does not connect it twice, a later bridge starts afresh, and a host object bound by
// two bridges at once runs each bridge's own handler.
namespace gui_bridge {
namespace {

// Where the mouse events of a component arrive: a scrolled view's are its viewport's.
QObject* MouseTarget(QObject* component) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(component)) return area->viewport();
  return component;
}

// The inverse of MouseTarget: a scroll area's viewport is mapped back to the scroll area, where
// the bindings are stored, and any other object stays itself.
QObject* ComponentOf(QObject* watched) {
  auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
  return area && area->viewport() == watched ? area : watched;
}

// Whether Qt reports this component's clicks as a signal of its own.
bool ClicksBySignal(const QObject* component) {
  // These are exactly the classes ConnectSignal connects for kClick, so eventFilter skips them and
  // a click does not run its handler twice.
  return qobject_cast<const QAbstractButton*>(component) || qobject_cast<const QComboBox*>(component);
}

}  // namespace

// Argument 1 is taken as function text through ParamFunction and bound on the call's component.
template <Event E, int Slot>
void Bind(const MemberCall& call) {
  call.bridge.Bind(call.object, E, Slot, engine::ParamFunction(call.arguments, 1));
}

// The template body lives only in this file, so other files can link just these ten event/slot
// pairs.
template void Bind<Event::kClick, 1>(const MemberCall&);
template void Bind<Event::kChange, 1>(const MemberCall&);
template void Bind<Event::kChange, 2>(const MemberCall&);
template void Bind<Event::kTimer, 1>(const MemberCall&);
template void Bind<Event::kShow, 1>(const MemberCall&);
template void Bind<Event::kNotify, 1>(const MemberCall&);
template void Bind<Event::kDoubleClick, 2>(const MemberCall&);
template void Bind<Event::kMouseMove, 2>(const MemberCall&);
template void Bind<Event::kMouseMove, 3>(const MemberCall&);
template void Bind<Event::kRightClick, 3>(const MemberCall&);

int TVCLRegistrator::SlotOf(QObject* component, Event event) const {
  // The events property packs 4 bits per event, event n at bits 4n to 4n+3; kMouseMove (6) sits at
  // bits 24-27. A missing property reads as 0, meaning unbound.
  const std::uint32_t bound = component->property(eventsProperty_.constData()).toUInt();
  return static_cast<int>((bound >> (4 * static_cast<int>(event))) & 15u);
}

void TVCLRegistrator::SetSlotOf(QObject* component, Event event, int slot) {
  std::uint32_t bound = component->property(eventsProperty_.constData()).toUInt();
  const int shift = 4 * static_cast<int>(event);
  // Clears the event's 4-bit field and writes the slot there; the slot must fit in 0-15.
  bound = (bound & ~(15u << shift)) | (static_cast<std::uint32_t>(slot) << shift);
  component->setProperty(eventsProperty_.constData(), bound);
}

bool TVCLRegistrator::IsBound(QObject* component, Event event) const {
  return SlotOf(component, event) != 0;
}

std::uint32_t TVCLRegistrator::TagOf(const QObject* component) const {
  return component->property(tagProperty_.constData()).toUInt();
}

void TVCLRegistrator::ClearTag(QObject* object) {
  // An empty QVariant makes TagOf read 0, and RunHandler treats a 0 byte as no handler.
  object->setProperty(tagProperty_.constData(), {});
}

void TVCLRegistrator::Bind(QObject* object, Event event, int slot, std::string text) {
  // A handler index has to fit in one tag byte, so once 255 bindings exist every further one is
  // reported and dropped; the count never goes down here.
  if (bindingCount_ >= kMaxBindings) {
    engine::ReportError(kTooManyBindings);
    return;
  }
  // Only the first binding of an event on a component records its slot and connects, so binding it
  // again adds no second connection and dispatch keeps using the first slot.
  if (!IsBound(object, event)) {
    SetSlotOf(object, event, slot);
    ConnectSignal(object, event);
  }
  // Indices start at 1, so a 0 byte in a tag always means no handler.
  ++bindingCount_;
  handlers_[static_cast<std::size_t>(bindingCount_)] = std::move(text);
  // Slot 1 uses bits 0-7, slot 3 bits 16-23. For example, binding number 7 in slot 2 turns a tag
  // of 0x000003 into 0x000703.
  const int shift = 8 * (slot - 1);
  // The mask keeps only the three slot bytes and clears whatever is in the top byte.
  std::uint32_t tag = TagOf(object) & 0xFFFFFFu;
  tag = (tag & ~(255u << shift)) | (static_cast<std::uint32_t>(bindingCount_) << shift);
  object->setProperty(tagProperty_.constData(), tag);
}

void TVCLRegistrator::ConnectSignal(QObject* object, Event event) {
  // The QPointer lets the lambda find out that the component was deleted before it runs a handler
  // for it; the slot is fixed at connect time.
  const QPointer<QObject> sender(object);
  const int slot = SlotOf(object, event);
  auto run = [this, sender, slot] {
    if (sender) RunHandler(sender, slot);
  };
  // Clicks on buttons and combo boxes, and every change, timer, show and notify event, arrive as
  // signals and return early. Other clicks, double clicks, right clicks and mouse moves fall
  // through to the event filter.
  switch (event) {
    case Event::kClick:
      if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        connect(button, &QAbstractButton::clicked, this, run);
        return;
      }
      if (auto* combo = qobject_cast<QComboBox*>(object)) {
        connect(combo, &QComboBox::activated, this, run);
        return;
      }
      break;
    case Event::kChange:
      // The casts are independent checks, and a component of none of these classes gets no change
      // connection at all.
      if (auto* edit = qobject_cast<QLineEdit*>(object)) connect(edit, &QLineEdit::textChanged, this, run);
      if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        connect(memo, &QPlainTextEdit::textChanged, this, run);
      if (auto* rich = qobject_cast<QTextEdit*>(object)) connect(rich, &QTextEdit::textChanged, this, run);
      if (auto* combo = qobject_cast<QComboBox*>(object))
        connect(combo, &QComboBox::editTextChanged, this, run);
      if (auto* bar = qobject_cast<QScrollBar*>(object)) connect(bar, &QScrollBar::valueChanged, this, run);
      return;
    case Event::kTimer:
      if (auto* timer = qobject_cast<ScriptTimer*>(object)) connect(timer, &ScriptTimer::tick, this, run);
      return;
    case Event::kShow:
      if (auto* dialog = qobject_cast<ScriptFileDialog*>(object))
        connect(dialog, &ScriptFileDialog::shown, this, run);
      return;
    case Event::kNotify:
      if (auto* player = qobject_cast<ScriptMediaPlayer*>(object)) {
        connect(player, &ScriptMediaPlayer::notified, this, run);
      }
      return;
    case Event::kMouseMove:
      // Without mouse tracking, Qt reports moves only while a button is held.
      if (auto* widget = qobject_cast<QWidget*>(MouseTarget(object))) widget->setMouseTracking(true);
      break;
    case Event::kDoubleClick:
    case Event::kRightClick:
      break;
  }
  // For a scroll area the filter goes on the viewport, because that is where its mouse events
  // arrive.
  MouseTarget(object)->installEventFilter(this);
}

bool TVCLRegistrator::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
    case QEvent::Close:
      // Every case returns false, so the watched object and Qt still receive each event.
      if (watched->property(kScriptFormProperty).toBool()) emit formsChanged();
      return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  // The bindings live on the component, not on a scroll area's viewport, so the lookup goes there
  // first.
  QObject* component = ComponentOf(watched);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (event->type() == QEvent::MouseMove) {
    if (!IsBound(component, Event::kMouseMove)) return false;
    // The handler runs before mouseX_ and mouseY_ are updated, so while it runs they still hold
    // the previous position.
    RunHandler(component, SlotOf(component, Event::kMouseMove));
    mouseX_ = at.x();
    mouseY_ = at.y();
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (IsBound(component, Event::kDoubleClick))
      RunHandler(component, SlotOf(component, Event::kDoubleClick));
    return false;
  }
  // A release with the right button runs the right-click handler. A left-button release runs the
  // click handler only when it happens inside the widget, so a press dragged off the widget does
  // not click.
  if (mouse->button() == Qt::RightButton && IsBound(component, Event::kRightClick)) {
    RunHandler(component, SlotOf(component, Event::kRightClick));
  }
  const auto* target = qobject_cast<QWidget*>(watched);
  if (mouse->button() == Qt::LeftButton && IsBound(component, Event::kClick) && !ClicksBySignal(component) &&
      target && target->rect().contains(at)) {
    RunHandler(component, SlotOf(component, Event::kClick));
  }
  return false;
}

void TVCLRegistrator::RunHandler(QObject* sender, int slot) {
  // Picks the slot's byte out of the tag; for example, slot 2 of tag 0x000703 gives index 7.
  const std::uint32_t index = (TagOf(sender) >> (8 * (slot - 1))) & 255u;
  if (index == 0 || !run_) return;
  // A handler needs a current engine function call to run in; without one, or without run_, the
  // event is silently ignored.
  engine::TFunctionCall* call = engine::CurrentCall(run_->CallStack());
  if (!call) return;
  // The text is copied, so it stays fixed even if the handler binds further events while it runs.
  const std::string text = handlers_[index];
  // dispatching_ is a stack of senders. Handlers nested through event processing push on top, and
  // the pop comes after the catch, so a failed handler leaves no stale entry.
  dispatching_.push_back(sender);
  try {
    engine::ExecuteStatement(*call, text);
  } catch (const std::exception&) {
    // A failure ends the handler, as it ends a function call; it must not unwind through Qt.
  }
  dispatching_.pop_back();
  // Emitted after every handler that ran, including one that failed.
  emit handlerFinished();
}

}  // namespace gui_bridge
