#pragma once

#include <cstdint>
#include <string>

#include "gui_bridge/text_conversion.h"

// What every script host with Qt's windows answers alike, whoever shows its dialogs.
namespace gui_bridge {

// The primary screen's size in pixels; 0 without a screen.
int ScreenWidth();
int ScreenHeight();
// The X window id of the program's focused window; 0 when none of its windows has the focus.
std::uint32_t FocusedWindowId();
// The clipboard of the program's display; empty when it holds no text.
std::string ClipboardText(const TextConversion& text);
void SetClipboardText(const TextConversion& text, const std::string& bytes);

}  // namespace gui_bridge
