/*
 * Keeps name/number pairs in a vector and searches it linearly, by name ignoring ASCII case or by
 * number, returning -1 or "0" when nothing matches.
 */
#include "gui_bridge/core/db_list.h"

#include "common/text_ops.h"

namespace gui_bridge {

void TDBList::Add(std::string name, int number) {
  pairs_.push_back({std::move(name), number});
}

int TDBList::NumberOf(std::string_view name) const {
  for (const Pair& pair : pairs_) {
    if (common::SameTextAscii(pair.name, name)) return pair.number;
  }
  return -1;
}

std::string TDBList::NameOf(int number) const {
  for (const Pair& pair : pairs_) {
    if (pair.number == number) return pair.name;
  }
  return "0";
}

std::string TDBList::LastName() const {
  // While numbers are given out as 1, 2, 3 in order, Count() is the latest pair's number; an empty
  // list asks for 0 and gets "0".
  return NameOf(Count());
}

}  // namespace gui_bridge
