/*
 * NewAddresses plans one change for each record whose link appears among the moved links.
 * UseNewAddressChange then writes each change's after text on redo and its before text on undo,
 * touching only the Link field.
 */
#include "app/commands/new_addresses.h"

#include "app/app_state.h"
#include "app/commands/catalogue_history.h"

#include <cassert>

namespace app {

AddressChanges NewAddresses(const catalogue::TDBClass& db, const MovedLinks& moved) {
  AddressChanges changes;
  for (int n = 1; n <= db.Count(); ++n) {
    const std::string& link = db.Item(n).Link;
    const auto move = moved.find(link);
    // A link that maps to itself is left out, so the plan holds real changes only.
    if (move != moved.end() && move->second != link) changes.push_back({n, link, move->second});
  }
  return changes;
}

UseNewAddressChange::UseNewAddressChange(CatalogueHistory& history, AddressChanges changes)
    : QUndoCommand(QStringLiteral("Use new address")), history_(history), changes_(std::move(changes)) {
  assert(!changes_.empty());
}

void UseNewAddressChange::Put(bool after) {
  catalogue::TDBClass& db = history_.State().db;
  for (const AddressChange& change : changes_) {
    std::string& link = db.Item(change.number).Link;
    // Each link must still hold what the opposite direction left there; otherwise something edited
    // it in between.
    assert(link == (after ? change.before : change.after));
    link = after ? change.after : change.before;
  }
}

}  // namespace app
