#pragma once

#include <array>
#include <string>

namespace catalogue {

// The maintainers' mail addresses, numbered from 1; at most kCapacity of them.
class TUpdaters {
 public:
  static constexpr int kCapacity = 50;

  int Count() const { return count_; }
  // Entry k, 1 to Count(); throws common::Failure for any other number.
  const std::string& Item(int k) const;
  void SetItem(int k, std::string text);
  // Appends an entry holding "@" and returns its number; 0 when the list is full.
  int Add();
  // Removes entry k, moving the later ones forward; other numbers change nothing.
  void Delete(int k);
  void Clear() { count_ = 0; }

 private:
  int count_ = 0;
  std::array<std::string, kCapacity> entries_;
};

}  // namespace catalogue
