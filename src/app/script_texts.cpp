#include "app/script_texts.h"

#include "app/lines.h"

namespace app {

void ScriptTexts::Fill(const catalogue::TScripts& loaded) {
  SetStart(loaded.start);
  SetFinish(loaded.finish);
}

std::string ScriptTexts::AsLines(const std::string& text) {
  std::string out;
  for (const std::string& line : SplitLines(text)) out.append(line).append("\r\n");
  return out;
}

}  // namespace app
