#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

using IniValues = std::vector<std::pair<std::string, std::string>>;

// `text`, an INI file, with `values` set under `section`, as IniFile reads it back: a key's first
// line in that section changes in place, a missing key is added at the end of the section's first
// block, a missing section at the end of the text. Every other line stays as it was; new lines end
// as the text's first line does. nullopt when a key or value holds a line break, which would
// make lines of its own.
std::optional<std::string> SetIniValues(const std::string& text, const std::string& section,
                                        const IniValues& values);

// The same on a file, made when missing: false when it cannot be written (the old one then stays
// whole) or a value holds a line break.
bool WriteIniValues(const std::string& file, const std::string& section, const IniValues& values);

}  // namespace app
