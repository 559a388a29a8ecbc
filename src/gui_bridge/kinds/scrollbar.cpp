/*
 * Maps the scroll bar members onto a QScrollBar. One template turns a QAbstractSlider integer
 * setter into a member function, and .kind, .gposition and the factory are written out by hand.
 */
#include <QScrollBar>

#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"

// Scroll bars. The large change is the step of a click in the track; the page size is the
// thumb's length in position units, which Qt keeps in one setting with the large change.
namespace gui_bridge {
namespace {

// Reads argument 1 as an int and hands it to the setter; does nothing when the call's object is
// not a QScrollBar.
template <void (QAbstractSlider::*Set)(int)>
void SetNumber(const MemberCall& call) {
  if (auto* bar = call.As<QScrollBar>()) (bar->*Set)(call.Int(1));
}

void SetKind(const MemberCall& call) {
  auto* bar = call.As<QScrollBar>();
  if (!bar) return;
  // 1 makes the bar vertical and 2 horizontal; any other value leaves the orientation unchanged.
  switch (call.Int(1)) {
    case 1:
      bar->setOrientation(Qt::Vertical);
      break;
    case 2:
      bar->setOrientation(Qt::Horizontal);
      break;
    default:
      break;
  }
}

void GetThumb(const MemberCall& call) {
  // The position is the slider's value.
  if (auto* bar = call.As<QScrollBar>()) call.Return(bar->value());
}

constexpr auto SetMin = SetNumber<&QAbstractSlider::setMinimum>;
constexpr auto SetMax = SetNumber<&QAbstractSlider::setMaximum>;
constexpr auto SetSmallChange = SetNumber<&QAbstractSlider::setSingleStep>;
constexpr auto SetLargeChange = SetNumber<&QAbstractSlider::setPageStep>;
constexpr auto SetPageSize = SetNumber<&QAbstractSlider::setPageStep>;
constexpr auto SetThumb = SetNumber<&QAbstractSlider::setValue>;

// clang-format off
constexpr Member kScrollbarMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kAlign,
    {".onchange", "function value", "none;Registers what happends when object is changed.", Bind<Event::kChange, 1>},
    shared::kGleft,
    shared::kGtop,
    shared::kGwidth,
    shared::kGheight,
    shared::kHandle,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kGvisible,
    shared::kSvisible,
    shared::kGenabled,
    shared::kSenabled,
    {".kind", "int value", "none;Sets scrollbr type to vertical or horizontal.", SetKind},
    {".min", "int value", "none;Sets minimal value property of object.", SetMin},
    {".max", "int value", "none;Sets maximal value property of object.", SetMax},
    {".smallchange", "int value", "none;Sets smallchange property of object.", SetSmallChange},
    {".largechange", "int value", "none;Sets largelchange property of object.", SetLargeChange},
    {".pagesize", "int value", "none;Sets pagesize property of object.", SetPageSize},
    {".sposition", "int value", "none;Sets position property of object.", SetThumb},
    {".gposition", "", "int;Returns position property of object.", GetThumb},
};
// clang-format on

}  // namespace

std::span<const Member> ScrollbarMembers() {
  return kScrollbarMembers;
}

QObject* NewScrollbar() {
  // Starts horizontal; .kind can switch it to vertical.
  return new QScrollBar(Qt::Horizontal);
}

}  // namespace gui_bridge
