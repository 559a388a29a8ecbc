#pragma once

#include <optional>
#include <string>

namespace kivo {

// The file's bytes as a script text, every line, the last included, ended by CR LF as the script
// editor holds it. Nothing when the file cannot be read (errno tells why): missing, unreadable, not
// a regular file, larger than the program's text limit, or locked by another process throughout.
std::optional<std::string> ReadScriptText(const std::string& path);

}  // namespace kivo
