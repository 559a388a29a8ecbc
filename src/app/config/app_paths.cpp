/*
 * Chooses where config.ini, data.lmo and temp.lnk live. ForProgram picks InFolder for a writable
 * copy of its own and ForInstalledCopy otherwise. Readability is checked with access() at the time
 * of the call.
 */
#include "app/config/app_paths.h"

#include <unistd.h>

#include <initializer_list>

#include "common/user_folders.h"

namespace app {

// The value is fixed when the program is built.
const char* const kInstalledDataFolder = LUMAREST_INSTALLED_DATA;

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool Readable(const std::string& file) {
  return access(file.c_str(), R_OK) == 0;
}

std::string FirstReadable(std::initializer_list<std::string> files) {
  for (const std::string& file : files) {
    if (Readable(file)) return file;
  }
  // An empty result means none of the files could be read.
  return {};
}

// The user's folders, for a program in `programFolder` that is installed or read-only.
AppPaths ForInstalledCopy(const std::string& programFolder) {
  const std::string dataFolder = common::ProgramUserFolder(common::UserFolderKind::kData);
  const std::string userData = dataFolder + "data.lmo";
  AppPaths paths{common::ProgramUserFolder(common::UserFolderKind::kConfig) + "config.ini",
                 {},
                 userData,
                 dataFolder + "temp.lnk"};
  // With no program folder, only the user's folders are used.
  if (programFolder.empty()) return paths;
  const std::string program = WithSlash(programFolder);
  if (Readable(program + "config.ini")) paths.programConfigFile = program + "config.ini";
  // The order is the program's own data.lmo, then the user's, then the installed catalogue.
  const std::string found =
      FirstReadable({program + "data.lmo", userData, WithSlash(program + kInstalledDataFolder) + "data.lmo"});
  // When none can be read, the user's data.lmo path stays, so a later save can create it there.
  if (!found.empty()) paths.dataFile = found;
  return paths;
}

}  // namespace

AppPaths AppPaths::InFolder(const std::string& folder) {
  const std::string base = WithSlash(folder);
  return {base + "config.ini", {}, base + "data.lmo", base + "temp.lnk"};
}

AppPaths AppPaths::ForProgram(const std::string& programFolder) {
  // An installed copy keeps to the user's folders even where it could write its own (as root).
  const bool installed = Readable(WithSlash(programFolder) + kInstalledDataFolder);
  // The folder must be writable and searchable for files to be created inside it.
  if (!programFolder.empty() && !installed && access(programFolder.c_str(), W_OK | X_OK) == 0)
    return InFolder(programFolder);
  return ForInstalledCopy(programFolder);
}

}  // namespace app
