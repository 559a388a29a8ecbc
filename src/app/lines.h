#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The lines of a text broken at CR LF, LF or a lone CR; a break at the very end starts no line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace app
