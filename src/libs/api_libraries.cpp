/*
 * Registers the two api libraries with a static caller and enters their integer constants into the
 * run's global scope. It also holds the helpers both libraries share: a byte cut for fixed-size
 * texts that respects UTF-8, and a search of top-level windows that ignores case.
 */
#include "libs/api_libraries.h"

#include "common/text_ops.h"
#include "engine/run_context.h"
#include "libs/api_parts.h"

namespace libs {
namespace {

// Each name becomes a global int with its doc text. Values repeat across groups, so a script tells
// the groups apart only by the function it passes them to.
void DeclareConstants(TVarHandler& global) {
  DeclareIntVar(global, "mbleft", 1, "Left mouse button constant.");
  DeclareIntVar(global, "mbmiddle", 2, "Middle mouse button constant.");
  DeclareIntVar(global, "mbright", 3, "Right mouse button constant.");
  DeclareIntVar(global, "swminimized", 1, "Show minimized constant.");
  DeclareIntVar(global, "swmaximized", 2, "Show maximized constant.");
  DeclareIntVar(global, "swhide", 3, "Show hided constant.");
  DeclareIntVar(global, "swnormal", 4, "Show normal constant.");
  DeclareIntVar(global, "hwndbottom", 1, "Show window position to bottom constant.");
  DeclareIntVar(global, "hwndnotopmost", 2, "Show window position to no top most constant.");
  DeclareIntVar(global, "hwndtop", 3, "Show window position to top constant.");
  DeclareIntVar(global, "hwndtopmost", 4, "Show window position to top most constant.");
  DeclareIntVar(global, "srccopy", 1, "BitBlt function constant - standard source copy bit.");
  DeclareIntVar(global, "srcinvert", 2, "BitBlt function constant - copy source inverted bit.");
  DeclareIntVar(global, "dstinvert", 3, "BitBlt function constant - copy destination inverted bit.");
  DeclareIntVar(global, "mergecopy", 4, "BitBlt function constant - merge bits.");
  DeclareIntVar(global, "blackness", 5, "BitBlt function constant - produce black bit.");
  DeclareIntVar(global, "whiteness", 6, "BitBlt function constant - produce white bit.");
}

}  // namespace

std::string CutText(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

desktop::WindowId FindTopLevel(desktop::Desktop& desktop, const std::string* className,
                               const std::string* title) {
  // Windows are tried in the order TopLevelWindows gives them, so when several match, the earliest
  // one wins.
  for (desktop::WindowId window : desktop.TopLevelWindows()) {
    if (className && !common::SameTextAscii(desktop.WindowClass(window), *className)) continue;
    if (title && !common::SameTextAscii(desktop.WindowTitle(window), *title)) continue;
    return window;
  }
  return 0;
}

void RegisterApiLibraries(TStaticCaller& caller) {
  libs::RegisterApiApi(caller);
  libs::RegisterApiHstr(caller);
  // The constants go into the global scope of the caller's own run context, after both libraries
  // are registered.
  DeclareConstants(caller.Context().GlobalScope());
}

}  // namespace libs
