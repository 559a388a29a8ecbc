#pragma once

#include <string>
#include <vector>

namespace app {

// The catalogues last loaded or saved, newest first: File1 to File5 under [Recent] of the user's
// config.ini.
inline constexpr std::size_t kRecentFiles = 5;

std::vector<std::string> ReadRecentFiles(const std::string& configFile);
// `files` with `file` first, once, and no more than kRecentFiles.
std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& file);
// Puts `file` first in the file's list; false when config.ini cannot be written.
bool RememberRecentFile(const std::string& configFile, const std::string& file);

}  // namespace app
