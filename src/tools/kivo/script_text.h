#pragma once

#include <optional>
#include <string>

namespace kivo_tool {

// The text as the script editor holds it: every line, the last included, ended by CR LF.
// Lines in `bytes` may end with CR LF, LF or CR.
std::string JoinLinesCrLf(const std::string& bytes);

// The file's bytes as a script text, or nothing when the file cannot be read.
std::optional<std::string> ReadScriptText(const std::string& path);

}  // namespace kivo_tool
