#include "tools/kivo/desktop_services.h"

// A kivo built without Qt has no clipboard and no windows.
namespace kivo_tool {

std::string ClipboardText() {
  return {};
}
void SetClipboardText(const std::string&) {}
std::uint32_t FocusWindowId() {
  return 0;
}
void ProcessQtEvents() {}

}  // namespace kivo_tool
