#pragma once

// The bridge's codes in the engine's message table.
namespace gui_bridge {

inline constexpr int kMediaPlayerError = 505;
inline constexpr int kInvalidParent = 506;
inline constexpr int kInvalidDisplay = 507;
inline constexpr int kTooManyComponents = 508;
inline constexpr int kTooManyBindings = 509;

}  // namespace gui_bridge
