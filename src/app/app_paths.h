#pragma once

#include <string>

namespace app {

// Where the program finds config.ini, data.lmo and temp.lnk.
//
// A copy in a writable folder keeps all three beside the executable. An installed copy, whose
// folder the user cannot write, reads $XDG_CONFIG_HOME/lumarest/config.ini (default
// ~/.config/lumarest) and keeps data.lmo and temp.lnk in $XDG_DATA_HOME/lumarest (default
// ~/.local/share/lumarest); until the user puts a data.lmo there, the catalogue installed in
// <prefix>/share/lumarest/data.lmo is read.
struct AppPaths {
  std::string configFile;
  std::string dataFile;
  std::string groupListingFile;  // temp.lnk

  static AppPaths InFolder(const std::string& folder);
  // The user's folders, for a program in `programFolder` that the user cannot write.
  static AppPaths ForInstalledCopy(const std::string& programFolder);
  // InFolder when the folder is writable, ForInstalledCopy otherwise.
  static AppPaths ForProgram(const std::string& programFolder);
};

}  // namespace app
