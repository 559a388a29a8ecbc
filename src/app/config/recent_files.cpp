/*
 * Keeps the recent-file list in [Recent] as keys File1 to File5. Reading skips empty slots.
 * Remembering reads the list, moves the file to the front and writes all five keys back in one
 * update.
 */
#include "app/config/recent_files.h"

#include "app/config/ini_file.h"
#include "app/config/ini_update.h"

#include <algorithm>

namespace app {
namespace {

constexpr char kSection[] = "Recent";

// Keys are one-based: slot 0 is "File1".
std::string KeyOf(std::size_t i) {
  return "File" + std::to_string(i + 1);
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const std::string& configFile) {
  const IniFile ini = IniFile::Load(configFile);
  std::vector<std::string> files;
  for (std::size_t i = 0; i < kRecentFiles; ++i) {
    std::string file = ini.ReadString(kSection, KeyOf(i), "");
    // Empty slots are skipped, so gaps close up: with File1 and File3 set, the list has two items.
    if (!file.empty()) files.push_back(std::move(file));
  }
  return files;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& file) {
  // Exact string comparison: the same file under two spellings stays in twice.
  std::erase(files, file);
  files.insert(files.begin(), file);
  if (files.size() > kRecentFiles) files.resize(kRecentFiles);
  return files;
}

bool RememberRecentFile(const std::string& configFile, const std::string& file) {
  const std::vector<std::string> files = WithRecentFile(ReadRecentFiles(configFile), file);
  IniValues values;
  // All five keys are written, with empty values past the list's end, so an entry pushed off the
  // end is cleared.
  for (std::size_t i = 0; i < kRecentFiles; ++i)
    values.emplace_back(KeyOf(i), i < files.size() ? files[i] : "");
  return WriteIniValues(configFile, kSection, values);
}

}  // namespace app
