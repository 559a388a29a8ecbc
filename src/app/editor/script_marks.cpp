/*
 * Turns a script's faults into editor line marks. The byte places are converted to character
 * columns and lengths through the codec.
 */
#include "app/editor/script_marks.h"

#include "app/config/text_codec.h"
#include "app/editor/code_editor.h"
#include "app/editor/line_marks.h"
#include "common/lines.h"

namespace app {
namespace {

LineMark MarkOf(const TextCodec& codec, const std::vector<std::string>& lines, const ScriptFault& fault) {
  const engine::SourcePlace& place = fault.place;
  // Places count from 1 and in bytes. With a UTF-8 codec, column 3 on "é=1" has two bytes before
  // it, which give character column 1.
  const std::string& line = lines[static_cast<size_t>(place.line - 1)];
  const size_t before = std::min(line.size(), static_cast<size_t>(place.column - 1));
  return {place.line - 1, static_cast<int>(codec.ToQString(line.substr(0, before)).size()),
          static_cast<int>(codec.ToQString(place.text).size()), fault.message};
}

}  // namespace

void ShowFaults(CodeEditor& editor, const TextCodec& codec, const ScriptFaults& faults) {
  std::vector<LineMark> marks;
  // The editor text, with CR LF line ends, must equal the checked text exactly; otherwise no marks
  // are made.
  if (common::LinesEndedByCrLf(codec.FromQString(editor.text())) == faults.text) {
    const std::vector<std::string> lines = common::SplitLines(faults.text);
    for (const ScriptFault& fault : faults.faults) {
      // Faults placed past the last line are skipped.
      if (fault.place.line <= static_cast<int>(lines.size())) marks.push_back(MarkOf(codec, lines, fault));
    }
  }
  // An empty list clears the editor's marks.
  editor.Marks().Show(marks);
}

}  // namespace app
