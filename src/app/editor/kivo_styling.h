#pragma once

#include <string_view>
#include <vector>

namespace app {

// What the script editor colours in a Kivo text.
enum class KivoStyle : int {
  kDefault,
  kLineComment,
  kBlockComment,
  kNumber,
  kKeyword,  // statement keywords
  kTypeKeyword,
  kString,
  kDelimiter,
  kBrace,
  kWebAddress,
};

// Where a line starts: in code, or inside a literal or comment that an earlier line opened. As the
// engine takes literals out before comments, a quote inside a comment opens a literal, and the
// comment goes on after it closes.
enum class KivoMode : int {
  kCode,
  kString,
  kLineComment,
  kBlockComment,
  kStringInLineComment,
  kStringInBlockComment,
};

struct KivoRun {
  int length;
  KivoStyle style;
};

// The styles of `text`, a run of whole lines that starts in `mode`: consecutive runs that cover
// the text, and the mode at the end of each line (after its line break, or at the end of `text`).
// Keywords ignore case, as the language's names do.
struct KivoStyling {
  std::vector<KivoRun> runs;
  std::vector<KivoMode> lineEnds;
};
KivoStyling StyleKivo(std::string_view text, KivoMode mode);

}  // namespace app
