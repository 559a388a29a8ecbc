/*
 * Follows the plan-and-apply pattern of the record edits for the catalogue's updater text entries,
 * numbered from 1 through Updaters(). The plans hold copies of the texts, so undo can put entries
 * back.
 */
#include "app/commands/updater_edits.h"

#include <cassert>

namespace app {

std::optional<UpdaterChange> UpdaterChangeFor(const catalogue::TDBClass& db, int u, std::string text) {
  const catalogue::TUpdaters& updaters = db.Updaters();
  if (u < 1 || u > updaters.Count()) return std::nullopt;
  return UpdaterChange{u, updaters.Item(u), std::move(text)};
}

std::optional<NumberedUpdater> UpdaterToDelete(const catalogue::TDBClass& db, int u) {
  if (u < 1 || u > db.Updaters().Count()) return std::nullopt;
  return NumberedUpdater{u, db.Updaters().Item(u)};
}

bool InsertUpdater(catalogue::TDBClass& db, const NumberedUpdater& updater) {
  catalogue::TUpdaters& updaters = db.Updaters();
  assert(updater.entry >= 1 && updater.entry <= updaters.Count() + 1);
  // The new last entry number, or 0 when the list cannot grow.
  const int last = db.AddUpdater();
  if (last == 0) return false;
  // Copies from the end backwards. For example, inserting at 1 into 2 entries moves 2 to 3, then 1
  // to 2.
  for (int u = last; u > updater.entry; --u) updaters.SetItem(u, updaters.Item(u - 1));
  updaters.SetItem(updater.entry, updater.text);
  return true;
}

}  // namespace app
