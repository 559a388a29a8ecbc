#pragma once

#include <cstdint>
#include <string>

// What kivo answers through Qt when a Qt application runs or can be started: the clipboard, its
// own focused window, pending events. Without a display the clipboard is empty and keeps nothing.
namespace kivo_tool {

std::string ClipboardText();
void SetClipboardText(const std::string& text);
// The X window id of kivo's focused window; 0 when it has none.
std::uint32_t FocusWindowId();
// Serves pending events (another program asking for the clipboard, for example).
void ProcessQtEvents();

}  // namespace kivo_tool
