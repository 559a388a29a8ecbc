/*
 * Stores window geometry as comma-separated numbers under [Windows]. ParseGeometry turns one value
 * into ints, ReadGeometry loads a key's value from the config file, and WriteGeometry joins each
 * list back and writes all keys in one update.
 */
#include "app/config/window_geometry.h"

#include "app/config/ini_file.h"
#include "app/config/ini_update.h"
#include "common/text_ops.h"

#include <algorithm>

namespace app {
namespace {

constexpr char kSection[] = "Windows";
// Far beyond any desktop; larger numbers come from a damaged file.
constexpr long long kLargest = 100000;

}  // namespace

std::optional<std::vector<int>> ParseGeometry(const std::string& text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  // The "<=" also parses the field after the last comma. "1,2" gives [1,2], but "1,2," fails on
  // its empty last field. Empty text fails too, so a missing key gives nothing.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const auto number = ParseIniInteger(common::TrimControl(text.substr(start, comma - start)));
    // The bound also keeps the cast to int in range.
    if (!number || *number < -kLargest || *number > kLargest) return std::nullopt;
    numbers.push_back(static_cast<int>(*number));
    start = comma + 1;
  }
  return numbers;
}

std::optional<std::vector<int>> ReadGeometry(const std::string& configFile, const std::string& key) {
  return ParseGeometry(IniFile::Load(configFile).ReadString(kSection, key, ""));
}

bool WriteGeometry(const std::string& configFile, const WindowGeometry& values) {
  IniValues lines;
  for (const auto& [key, numbers] : values) {
    std::string text;
    // [29,69] becomes "29,69"; an empty list writes an empty value, which reads back as nothing.
    for (const int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    lines.emplace_back(key, text);
  }
  return WriteIniValues(configFile, kSection, lines);
}

}  // namespace app
