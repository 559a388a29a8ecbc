#pragma once

#include <optional>
#include <string>

namespace desktop {

// The desktop's clipboard as UTF-8 text. Each call sees and changes it at once, whatever other
// programs did meanwhile; text placed here is served to other programs from a thread of its own
// for as long as the process runs, whatever the caller's thread is busy with.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Nothing when another connection of this process (the caller's own toolkit) holds the
  // clipboard: the caller asks it then. Empty when the clipboard holds no text.
  virtual std::optional<std::string> Text() = 0;
  // False when the clipboard could not be taken.
  virtual bool SetText(const std::string& text) = 0;
};

// The clipboard of the X display named by $DISPLAY, opened on first use; nullptr without one.
Clipboard* SharedClipboard();

}  // namespace desktop
