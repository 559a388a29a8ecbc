/*
 * Reads INI text into one flat map keyed by lower-cased section and key, then answers string and
 * integer lookups from it. Parse walks the lines and tracks the current section from "[...]"
 * lines. It stores each "key=value" line under that section. Load wraps Parse around a file read
 * and gives an empty IniFile on a file error. IniSectionOf and IniKeyOf are also used by the INI
 * writer, so reading and writing agree on which lines are sections and keys.
 */
#include "app/config/ini_file.h"

#include "common/text_file.h"
#include "common/text_ops.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace app {
namespace {

// Carriage returns count as blanks, so CRLF lines lose their CR here.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A value in matching quotes stands for the text between them, as other INI readers have it.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A newline joins section and key; neither can hold one, since the text is split into lines on it.
// Example: section "Main", key " IsEditor" gives "main\niseditor".
std::string Slot(const std::string& section, const std::string& key) {
  return common::LowerCase(Trim(section)) + '\n' + common::LowerCase(Trim(key));
}

}  // namespace

std::optional<std::string> IniSectionOf(const std::string& line) {
  const std::string trimmed = Trim(line);
  // A line without "]" still names a section: "[Main" gives "Main". Anything after the first "]"
  // is ignored.
  if (!trimmed.starts_with('[')) return std::nullopt;
  const auto close = trimmed.find(']');
  return Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::optional<std::string> IniKeyOf(const std::string& line) {
  const std::string trimmed = Trim(line);
  const auto equals = trimmed.find('=');
  // Comment lines and lines without "=" give nothing. A line such as "=x" gives an empty key.
  if (trimmed.empty() || trimmed[0] == ';' || equals == std::string::npos) return std::nullopt;
  return Trim(trimmed.substr(0, equals));
}

IniFile IniFile::Parse(const std::string& text) {
  IniFile ini;
  const std::string_view mark = kIniByteOrderMark;
  std::istringstream lines(text.starts_with(mark) ? text.substr(mark.size()) : text);
  std::string line;
  // Keys that come before any section header fall under the section "".
  std::string section;
  while (std::getline(lines, line)) {
    if (const auto name = IniSectionOf(line)) {
      section = *name;
      continue;
    }
    const auto key = IniKeyOf(line);
    if (!key) continue;
    // try_emplace keeps the first of duplicate keys. The value is everything after the first "=",
    // so "a=b=c" gives "b=c".
    ini.values_.try_emplace(Slot(section, *key), Unquoted(Trim(line.substr(line.find('=') + 1))));
  }
  return ini;
}

IniFile IniFile::Load(const std::string& path) {
  try {
    return Parse(common::ReadWholeFile(path));
  } catch (const common::FileError&) {
    return {};
  }
}

std::optional<std::string> IniFile::Find(const std::string& section, const std::string& key) const {
  const auto found = values_.find(Slot(section, key));
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  return Find(section, key).value_or(fallback);
}

long long IniFile::ReadInteger(const std::string& section, const std::string& key, long long fallback) const {
  const auto text = Find(section, key);
  if (!text) return fallback;
  return ParseIniInteger(*text).value_or(fallback);
}

std::optional<long long> ParseIniInteger(const std::string& text) {
  long long value = 0;
  // "0x" alone is too short to count as hex, so it is read as decimal and fails.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const char* last = text.data() + text.size();
  // from_chars does not take a leading "+", so the sign is stripped here. It would take a "-"
  // after a stripped prefix, so "0x-5" and "+-5" are refused by hand. "-12", "+12" and "0x1F"
  // pass.
  const bool plus = !hex && first != last && *first == '+';
  if (plus) ++first;
  if (first != last && (hex || plus) && (*first == '-' || *first == '+')) return std::nullopt;
  const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
  // An out-of-range number sets error, trailing text such as "12px" leaves end short of last, and
  // empty text fails outright.
  if (error != std::errc{} || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace app
