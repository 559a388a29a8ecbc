#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Window frames, splitter sizes and column widths as the user left them, each a list of numbers
// under a key of [Windows] in the user's config.ini ("Form1=29,69,1222,885").
using WindowGeometry = std::map<std::string, std::vector<int>>;

// The numbers of `text`, separated by commas; nothing when one of them is not a number a screen
// could hold, so that a damaged entry is ignored whole.
std::optional<std::vector<int>> ParseGeometry(const std::string& text);
// The numbers under `key`; nothing when missing or damaged.
std::optional<std::vector<int>> ReadGeometry(const std::string& configFile, const std::string& key);
// Sets the keys of `values`, keeping every other line of the file; false when it cannot be written.
bool WriteGeometry(const std::string& configFile, const WindowGeometry& values);

}  // namespace app
