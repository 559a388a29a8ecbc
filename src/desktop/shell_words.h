#pragma once

#include <string>
#include <vector>

namespace desktop {

// Splits a command line into program and arguments as a POSIX shell splits words, without any
// expansion: blanks separate, '...' keeps everything, "..." keeps all but \" \\ \$ \` escapes,
// and outside quotes a backslash keeps the next character. An unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace desktop
