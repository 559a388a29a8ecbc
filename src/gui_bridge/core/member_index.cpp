#include "gui_bridge/core/member_index.h"

#include <algorithm>

namespace gui_bridge {

void MemberIndex::Add(const std::string& name, int slot, std::span<const Member> members) {
  for (std::size_t m = 0; m < members.size(); ++m) {
    std::vector<Match>& list = matches_[name + members[m].suffix];
    const Match match{static_cast<std::int16_t>(slot), static_cast<std::int16_t>(m)};
    // Slots grow with each add, so appending keeps the order; a name that splits another way
    // ("a.font" + ".scolor" against "a" + ".font.scolor") may need to go before a later slot.
    const auto at = std::upper_bound(list.begin(), list.end(), match, [](const Match& a, const Match& b) {
      return a.slot != b.slot ? a.slot < b.slot : a.member < b.member;
    });
    list.insert(at, match);
  }
}

const std::vector<MemberIndex::Match>* MemberIndex::Find(const std::string& function) const {
  const auto found = matches_.find(function);
  return found == matches_.end() ? nullptr : &found->second;
}

}  // namespace gui_bridge
