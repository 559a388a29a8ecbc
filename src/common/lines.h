#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line breaks of byte texts. Texts come with CR LF, LF or a lone CR; the program keeps its script
// texts with every line ended by CR LF, the line break of the data files.
namespace common {

// The lines of a text broken at CR LF, LF or a lone CR; a break at the very end starts no line.
std::vector<std::string> SplitLines(std::string_view text);

// `text` split into lines and joined again with CR LF after each line; empty stays empty.
std::string LinesEndedByCrLf(std::string_view text);

}  // namespace common
