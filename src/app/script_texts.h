#pragma once

#include "catalogue/db_class.h"
#include "common/lines.h"

#include <string>

namespace app {

// The start and finish script texts that a save writes: the script editor's two texts. They are
// held as lines, so every line, the last included, is written followed by CR LF.
class ScriptTexts {
 public:
  // Takes the scripts as loaded, split into lines at CR, LF or CR LF.
  void Fill(const catalogue::TScripts& loaded) {
    SetStart(loaded.start);
    SetFinish(loaded.finish);
  }
  void SetStart(const std::string& text) { scripts_.start = common::LinesEndedByCrLf(text); }
  void SetFinish(const std::string& text) { scripts_.finish = common::LinesEndedByCrLf(text); }

  const catalogue::TScripts& ForSaving() const { return scripts_; }

 private:
  catalogue::TScripts scripts_;
};

}  // namespace app
