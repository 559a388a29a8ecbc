#pragma once

#include "app/scripting/script_host.h"

namespace app {

class CodeEditor;
class TextCodec;

// Marks `faults` on the lines of `editor` when its text is the one they were found in; otherwise
// the editor has no marks. The places count bytes of the text in `codec`; the marks, characters.
void ShowFaults(CodeEditor& editor, const TextCodec& codec, const ScriptFaults& faults);

}  // namespace app
