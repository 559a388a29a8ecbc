#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui_bridge/core/member.h"

namespace gui_bridge {

// Which component and member a called function name means. Stands in for the search that walks
// the slots in order and builds each name with each member suffix: it yields the same pairs in
// the same order (slot first, then member), so the first match and the members that reach every
// namesake behave exactly as that search does.
class MemberIndex {
 public:
  struct Match {
    std::int16_t slot;
    std::int16_t member;
  };

  // Enters every member of the component named `name` in slot `slot` (1..100).
  void Add(const std::string& name, int slot, std::span<const Member> members);
  // The pairs whose name and suffix make `function`, ordered by slot, then member; none when empty.
  const std::vector<Match>* Find(const std::string& function) const;
  void Clear() { matches_.clear(); }

 private:
  std::unordered_map<std::string, std::vector<Match>> matches_;
};

}  // namespace gui_bridge
