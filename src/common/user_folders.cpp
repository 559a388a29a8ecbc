/*
 * Finds the program's per-user data or config folder under lumarest/ and creates it on first use,
 * following the XDG variables, then HOME, then the password database.
 */
#include "common/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace common {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls through to the user's password entry; "/" is used when that
  // lookup fails too.
  if (home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_dir;
  return "/";
}

std::string BaseFolder(UserFolderKind kind) {
  const char* variable = kind == UserFolderKind::kData ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME";
  const char* value = std::getenv(variable);
  // A relative or empty XDG value is ignored in favour of the home-based default.
  if (value != nullptr && value[0] == '/') return value;
  return HomeFolder() + (kind == UserFolderKind::kData ? "/.local/share" : "/.config");
}

}  // namespace

std::string ProgramUserFolder(UserFolderKind kind) {
  std::string folder = BaseFolder(kind);
  if (folder.back() != '/') folder += '/';
  folder += "lumarest/";
  std::error_code ignored;
  // Creation errors are dropped, so the returned path may not exist.
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace common
