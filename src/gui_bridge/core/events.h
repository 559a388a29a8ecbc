#pragma once

#include <cstdint>

#include "engine/static_caller.h"
#include "gui_bridge/core/member.h"

namespace gui_bridge {

// The events that scripts bind; each kind gives each of its events one of three slots.
enum class Event : std::uint8_t {
  kClick,
  kChange,
  kTimer,
  kShow,
  kNotify,
  kDoubleClick,
  kMouseMove,
  kRightClick,
};
inline constexpr int kMaxBindings = 255;

// The member that binds `E` to the handler text of argument 1, in slot `Slot`.
template <Event E, int Slot>
void Bind(const MemberCall& call);

}  // namespace gui_bridge
