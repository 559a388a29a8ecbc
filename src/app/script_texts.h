#pragma once

#include "catalogue/db_class.h"

#include <string>

namespace app {

// The start and finish script texts that a save writes: the script editor's two texts. They are
// held as lines, so every line, the last included, is written followed by CR LF.
class ScriptTexts {
 public:
  // Takes the scripts as loaded, split into lines at CR, LF or CR LF.
  void Fill(const catalogue::TScripts& loaded);
  void SetStart(const std::string& text) { scripts_.start = AsLines(text); }
  void SetFinish(const std::string& text) { scripts_.finish = AsLines(text); }

  const catalogue::TScripts& ForSaving() const { return scripts_; }

  // `text` split into lines and joined again with CR LF after each line; empty stays empty.
  static std::string AsLines(const std::string& text);

 private:
  catalogue::TScripts scripts_;
};

}  // namespace app
