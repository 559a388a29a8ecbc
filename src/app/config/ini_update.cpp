#include "app/config/ini_update.h"

#include "app/config/ini_file.h"
#include "common/lines.h"
#include "common/text_file.h"
#include "common/text_ops.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace app {
namespace {

bool IsBlank(const std::string& line) {
  return common::TrimControl(line).empty();
}

std::string LineEnd(const std::string& text) {
  const auto end = text.find_first_of("\r\n");
  if (end == std::string::npos || text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

// Sets the keys that the section already has, in place; returns where the section's first block ends
// (nothing when the text has no such section).
std::optional<std::size_t> SetKeysInPlace(std::vector<std::string>& lines, const std::string& section,
                                          const IniValues& values, std::vector<bool>& written) {
  std::optional<std::size_t> blockEnd;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = IniSectionOf(lines[i])) {
      if (inSection && !blockEnd) blockEnd = i;
      inSection = common::SameTextAscii(*name, section);
      continue;
    }
    const auto key = IniKeyOf(lines[i]);
    if (!inSection || !key) continue;
    for (std::size_t v = 0; v < values.size(); ++v) {
      if (written[v] || !common::SameTextAscii(*key, values[v].first)) continue;
      lines[i] = values[v].first + '=' + values[v].second;
      written[v] = true;
    }
  }
  if (inSection && !blockEnd) blockEnd = lines.size();
  return blockEnd;
}

// Adds the keys not yet written at the end of the section's first block, or in a new section at the end.
void AddMissingKeys(std::vector<std::string>& lines, std::optional<std::size_t> blockEnd,
                    const std::string& section, const IniValues& values, const std::vector<bool>& written) {
  std::vector<std::string> missing;
  for (std::size_t v = 0; v < values.size(); ++v) {
    if (!written[v]) missing.push_back(values[v].first + '=' + values[v].second);
  }
  std::size_t at = lines.size();
  if (blockEnd) {
    // Blank lines that close the block stay after the added keys.
    for (at = *blockEnd; at > 0 && IsBlank(lines[at - 1]);) --at;
  } else {
    missing.insert(missing.begin(), '[' + section + ']');
    if (!lines.empty() && !IsBlank(lines.back())) missing.insert(missing.begin(), std::string());
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), missing.begin(), missing.end());
}

}  // namespace

std::optional<std::string> SetIniValues(const std::string& text, const std::string& section,
                                        const IniValues& values) {
  for (const auto& [key, value] : values) {
    if ((key + value).find_first_of("\r\n") != std::string::npos) return std::nullopt;
  }
  // A byte-order mark stays where it is, in front of the first line.
  const std::string_view mark = kIniByteOrderMark;
  const bool marked = std::string_view(text).starts_with(mark);
  std::vector<std::string> lines = common::SplitLines(marked ? text.substr(mark.size()) : text);
  std::vector<bool> written(values.size(), false);
  const auto blockEnd = SetKeysInPlace(lines, section, values, written);
  AddMissingKeys(lines, blockEnd, section, values, written);

  const std::string end = LineEnd(text);
  std::string out = marked ? std::string(mark) : std::string();
  for (const std::string& line : lines) out += line + end;
  return out;
}

bool WriteIniValues(const std::string& file, const std::string& section, const IniValues& values) {
  try {
    const std::filesystem::path path(file);
    std::string old;
    // A file that stays locked is not replaced: the read throws and nothing is written.
    if (std::filesystem::exists(path)) old = common::ReadWholeFile(file);
    const auto text = SetIniValues(old, section, values);
    if (!text) return false;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    common::ReplaceFile(*text, file);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace app
