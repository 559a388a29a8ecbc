#pragma once

#include <string>

namespace app {

// The bundled catalogue's folder seen from the program's folder ("../share/lumarest" for an
// installation under /usr).
extern const char* const kInstalledDataFolder;

// Where the program finds config.ini, data.lmo and temp.lnk.
//
// A copy in a writable folder keeps all three beside the executable. An installed copy (its
// bundled catalogue's folder lies beside it), or one whose folder the user cannot write, still
// reads config.ini and data.lmo lying there, and writes only to the user's folders: settings to
// $XDG_CONFIG_HOME/lumarest/config.ini (read over the program's own, so that what the user saved wins),
// temp.lnk to $XDG_DATA_HOME/lumarest. Without a data.lmo beside the program, the user's
// $XDG_DATA_HOME/lumarest/data.lmo is read, and failing that the installed catalogue.
struct AppPaths {
  std::string configFile;         // read last; the one that settings are saved to
  std::string programConfigFile;  // read first when the program's folder is read-only; else empty
  std::string dataFile;
  std::string groupListingFile;  // temp.lnk

  static AppPaths InFolder(const std::string& folder);
  // InFolder for a copy in a writable folder of its own, ForInstalledCopy otherwise.
  static AppPaths ForProgram(const std::string& programFolder);
};

}  // namespace app
