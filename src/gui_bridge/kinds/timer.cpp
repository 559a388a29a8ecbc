/*
 * Gives the timer kind a short member table of its own: create, free, the ontimer event and
 * get/set pairs for the interval and the enabled state. Each routine acts only when the called
 * object is a ScriptTimer and does nothing otherwise. NewTimer builds the object these rows act
 * on.
 */
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/script_timer.h"

namespace gui_bridge {
namespace {

void GetInterval(const MemberCall& call) {
  if (auto* timer = call.As<ScriptTimer>()) call.Return(timer->interval());
}

void SetInterval(const MemberCall& call) {
  // The interval is passed through as given, with no check here on zero or negative values.
  if (auto* timer = call.As<ScriptTimer>()) timer->setInterval(call.Int(1));
}

void GetTimerEnabled(const MemberCall& call) {
  if (auto* timer = call.As<ScriptTimer>()) call.Return(timer->enabled());
}

void SetTimerEnabled(const MemberCall& call) {
  if (auto* timer = call.As<ScriptTimer>()) timer->setEnabled(call.Bool(1));
}

// clang-format off
constexpr Member kTimerMembers[] = {
    shared::kCreate,
    shared::kFree,
    {".ontimer", "function value", "none;Registers what happends if timer triggers.", Bind<Event::kTimer, 1>},
    {".ginterval", "", "int;Returns value of timer interval.", GetInterval},
    {".sinterval", "int value", "none;Saves value to timer interval.", SetInterval},
    {".genabled", "", "int;Returns enabled property of object.", GetTimerEnabled},
    {".senabled", "bool value", "none;Sets enabled property of object.", SetTimerEnabled},
};
// clang-format on

}  // namespace

std::span<const Member> TimerMembers() {
  return kTimerMembers;
}

QObject* NewTimer() {
  return new ScriptTimer;
}

}  // namespace gui_bridge
