#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A search text split into keywords. Blanks separate keywords unless inside double quotes; a keyword
// starting with "!" must not occur. Keywords past kCapacity are ignored.
class TTokenRing {
 public:
  static constexpr int kCapacity = 500;

  void Parse(std::string_view text);
  // True when every keyword is satisfied by `text` ('?' matches any byte); true with no keywords.
  bool Matches(std::string_view text, bool caseSensitive) const;

  int Count() const { return static_cast<int>(tokens_.size()); }
  // Keyword i, 1 to Count().
  const std::string& Token(int i) const { return tokens_.at(static_cast<size_t>(i - 1)); }

 private:
  std::vector<std::string> tokens_;
};

}  // namespace catalogue
