/*
 * Loads a scripts record's start and finish texts into this object, and turns a text into lines
 * that are each ended by CR LF.
 */
#include "app/script_texts.h"

#include "common/lines.h"

namespace app {

void ScriptTexts::Fill(const catalogue::TScripts& loaded) {
  SetStart(loaded.start);
  SetFinish(loaded.finish);
}

std::string ScriptTexts::AsLines(const std::string& text) {
  return common::LinesEndedByCrLf(text);
}

}  // namespace app
