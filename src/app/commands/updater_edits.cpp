#include "app/commands/updater_edits.h"

namespace app {

std::optional<UpdaterChange> SetUpdater(catalogue::TDBClass& db, int u, std::string text) {
  catalogue::TUpdaters& updaters = db.Updaters();
  if (u < 1 || u > updaters.Count()) return std::nullopt;
  UpdaterChange change{u, updaters.Item(u), std::move(text)};
  updaters.SetItem(u, change.after);
  return change;
}

std::optional<std::string> RemoveUpdater(catalogue::TDBClass& db, int u) {
  if (u < 1 || u > db.Updaters().Count()) return std::nullopt;
  std::string removed = db.Updaters().Item(u);
  db.DeleteUpdater(u);
  return removed;
}

}  // namespace app
