#pragma once

#include <map>
#include <optional>
#include <string>

namespace app {

// An INI text read once: "[section]" lines, then "key=value" lines. Section and key names ignore
// ASCII case, blanks around names and values are dropped, a value in matching quotes loses them,
// lines starting with ";" are notes, and a UTF-8 byte-order mark at the start is skipped.
class IniFile {
 public:
  static IniFile Parse(const std::string& text);
  // Empty when the file is missing or unreadable: every key then takes its default.
  static IniFile Load(const std::string& path);

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // Decimal with an optional sign, or hexadecimal after "0x"; anything else gives the fallback.
  long long ReadInteger(const std::string& section, const std::string& key, long long fallback) const;

 private:
  std::optional<std::string> Find(const std::string& section, const std::string& key) const;
  std::map<std::string, std::string> values_;  // "section\nkey", lower-cased
};

std::optional<long long> ParseIniInteger(const std::string& text);

inline constexpr char kIniByteOrderMark[] = "\xEF\xBB\xBF";
// The name of a "[section]" line and the key of a "key=value" line, as IniFile reads them;
// nothing for other lines.
std::optional<std::string> IniSectionOf(const std::string& line);
std::optional<std::string> IniKeyOf(const std::string& line);

}  // namespace app
