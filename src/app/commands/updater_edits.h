#pragma once

#include "catalogue/db_class.h"

#include <optional>
#include <string>

// Changes to the catalogue's updater list: planned first, made later, and unmade for undo.
namespace app {

struct UpdaterChange {
  int entry = 0;
  std::string before;
  std::string after;
};

// An entry with its number: one that was added there, or taken out from there.
struct NumberedUpdater {
  int entry = 0;
  std::string text;
};

// Entry u taking `text`; nothing for a number outside 1 to the updater count.
std::optional<UpdaterChange> UpdaterChangeFor(const catalogue::TDBClass& db, int u, std::string text);
// Entry u, taken out; nothing for a number outside 1 to the updater count.
std::optional<NumberedUpdater> UpdaterToDelete(const catalogue::TDBClass& db, int u);

// Puts the entry in at its number, moving the later ones back; false when the list is full, which
// the catalogue reports.
bool InsertUpdater(catalogue::TDBClass& db, const NumberedUpdater& updater);

}  // namespace app
