#pragma once

#include <string>

// The user's own folders, as the XDG base directories name them.
namespace common {

enum class UserFolderKind { kData, kConfig };

// The program's folder among the user's folders of that kind, ending in '/': "lumarest/" in
// $XDG_DATA_HOME (~/.local/share) or $XDG_CONFIG_HOME (~/.config); a relative value counts as
// unset. Made when missing; a folder that cannot be made fails where something is written to it.
std::string ProgramUserFolder(UserFolderKind kind);

}  // namespace common
