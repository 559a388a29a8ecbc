#pragma once

#include "catalogue/db_class.h"

#include <QUndoCommand>

#include <map>
#include <string>
#include <vector>

// "Use new address": links that a link check found moved permanently take the address they moved
// to. Only the link changes, so undo gives back exactly what was there.
namespace app {

class CatalogueHistory;

// Old link -> new address, as the check found them.
using MovedLinks = std::map<std::string, std::string>;

struct AddressChange {
  int number = 0;
  std::string before;
  std::string after;
};
using AddressChanges = std::vector<AddressChange>;

// Every record whose link is one of `moved`, in number order. Matching on the link rather than on
// the number found at the check leaves out records edited, deleted or renumbered since.
AddressChanges NewAddresses(const catalogue::TDBClass& db, const MovedLinks& moved);

class UseNewAddressChange final : public QUndoCommand {
 public:
  UseNewAddressChange(CatalogueHistory& history, AddressChanges changes);
  void redo() override { Put(true); }
  void undo() override { Put(false); }

 private:
  void Put(bool after);
  CatalogueHistory& history_;
  AddressChanges changes_;
};

}  // namespace app
