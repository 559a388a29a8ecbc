#pragma once

#include <cstdint>
#include <string>

#include "gui_bridge/core/text_conversion.h"
#include "gui_bridge/widgets/message_box.h"

// What every script host with Qt's windows answers alike, whoever shows its dialogs.
namespace gui_bridge {

// The primary screen's size in pixels; 0 without a screen.
int ScreenWidth();
int ScreenHeight();
// Handles pending window events; script handlers may run inside.
void ProcessEvents();
// The X window id of the program's focused window; 0 when none of its windows has the focus.
std::uint32_t FocusedWindowId();
// The clipboard of the program's display; empty when it holds no text.
std::string ClipboardText(const TextConversion& text);
void SetClipboardText(const TextConversion& text, const std::string& bytes);

// A host's message dialog (engine::Host::MessageDlg) as a box: type 1 confirmation, 2 warning, 3
// error, any other information; buttons 0 OK, 1 Yes and No, any other none. The box's answer
// becomes the host's result code.
MessageKind KindOfDialogType(int type);
MessageButtons ButtonsOfDialog(int buttons);
int DialogResultOf(MessageAnswer answer);

// Completes `Host` (a engine::Host that shows the dialogs its own way) with the answers above; the
// host says in which code page its texts cross.
template <typename Host>
class WithQtDesktop : public Host {
 public:
  using Host::Host;

  int ScreenWidth() override { return gui_bridge::ScreenWidth(); }
  int ScreenHeight() override { return gui_bridge::ScreenHeight(); }
  void ProcessMessages() override { ProcessEvents(); }
  std::uint32_t ActiveWindow() override { return FocusedWindowId(); }
  std::string ClipboardText() override { return gui_bridge::ClipboardText(Conversion()); }
  void SetClipboardText(const std::string& text) override {
    gui_bridge::SetClipboardText(Conversion(), text);
  }

  virtual const TextConversion& Conversion() const = 0;
};

}  // namespace gui_bridge
