#pragma once

#include "catalogue/db_class.h"

#include <optional>
#include <string>

// Changes to the catalogue's updater list, each returning what it changed.
namespace app {

struct UpdaterChange {
  int entry = 0;
  std::string before;
  std::string after;
};

// Entry u takes `text`; nothing for a number outside 1 to the updater count.
std::optional<UpdaterChange> SetUpdater(catalogue::TDBClass& db, int u, std::string text);
// The entry taken out; nothing for a number outside 1 to the updater count.
std::optional<std::string> RemoveUpdater(catalogue::TDBClass& db, int u);

}  // namespace app
