#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gui_bridge {

// The names of one kind's components in the order they were added; pairs are never removed.
// The bridge numbers them 1, 2, 3 ..., each number being the slot of the named component.
class TDBList {
 public:
  void Add(std::string name, int number);
  // The number of the first pair whose name equals `name` ignoring ASCII case; -1 when none.
  int NumberOf(std::string_view name) const;
  // The name of the first pair whose number is `number`; "0" when none.
  std::string NameOf(int number) const;
  // NameOf(Count()).
  std::string LastName() const;
  int Count() const { return static_cast<int>(pairs_.size()); }
  void Clear() { pairs_.clear(); }

 private:
  struct Pair {
    std::string name;
    int number;
  };
  std::vector<Pair> pairs_;
};

}  // namespace gui_bridge
