/*
 * Decides where config.ini, data.lmo and temp.lnk live: beside the program when its folder is
 * writable, otherwise in the XDG config and data folders, each under a lumarest subfolder.
 * WithSlash and XdgFolder build folder strings that end in '/'. ForInstalledCopy creates the data
 * folder and falls back to the installed catalogue while the user has none.
 */
#include "app/app_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string XdgFolder(const char* variable, const char* homeDefault) {
  const char* value = std::getenv(variable);
  // Only an absolute value counts, so a relative or empty variable falls back to HOME;
  // XDG_DATA_HOME=/d gives "/d/lumarest/".
  if (value != nullptr && value[0] == '/') return WithSlash(value) + "lumarest/";
  const char* home = std::getenv("HOME");
  // With HOME unset, WithSlash("") gives "/", so the config folder becomes "/.config/lumarest/".
  return WithSlash(home != nullptr ? home : "") + homeDefault + "/lumarest/";
}

}  // namespace

AppPaths AppPaths::InFolder(const std::string& folder) {
  const std::string base = WithSlash(folder);
  return {base + "config.ini", base + "data.lmo", base + "temp.lnk"};
}

AppPaths AppPaths::ForProgram(const std::string& programFolder) {
  // An empty folder is never tested. access() checks write permission for the real user.
  if (!programFolder.empty() && access(programFolder.c_str(), W_OK) == 0) return InFolder(programFolder);
  return ForInstalledCopy(programFolder);
}

AppPaths AppPaths::ForInstalledCopy(const std::string& programFolder) {
  const std::string dataFolder = XdgFolder("XDG_DATA_HOME", ".local/share");
  std::error_code ignored;
  // A failure to create the folder is ignored, and the folder may still be missing afterwards.
  fs::create_directories(dataFolder, ignored);
  AppPaths paths{XdgFolder("XDG_CONFIG_HOME", ".config") + "config.ini", dataFolder + "data.lmo",
                 dataFolder + "temp.lnk"};
  const std::string installed = WithSlash(programFolder) + "../share/lumarest/data.lmo";
  // The user's own data.lmo wins; the installed catalogue is used only while none exists in the
  // data folder.
  if (!fs::exists(paths.dataFile, ignored) && fs::exists(installed, ignored)) paths.dataFile = installed;
  return paths;
}

}  // namespace app
