/*
 * Splits a search text into keywords and tests texts against all of them; Parse must run before
 * Matches, which only reads the stored list.
 */
#include "catalogue/token_ring.h"

#include "common/text_ops.h"

namespace catalogue {
namespace {

// ScanForward's negative start asks for case-flipped ASCII letters to match too.
bool Found(std::string_view text, std::string_view keyword, bool caseSensitive) {
  return common::ScanForward(text, keyword, caseSensitive ? 1 : -1) != 0;
}

}  // namespace

void TTokenRing::Parse(std::string_view text) {
  tokens_.clear();
  std::string current;
  bool quoting = false;
  auto store = [this](std::string& token) {
    if (Count() < kCapacity) tokens_.push_back(std::move(token));
    token.clear();
  };
  for (char c : text) {
    // Quote marks are never stored and only toggle quoting, so the text "a b" with its quotes
    // yields the single keyword a b.
    if (c == '"') {
      quoting = !quoting;
    } else if (c == ' ' && !quoting) {
      // Each unquoted blank stores the current keyword even when it is empty, as with two blanks
      // in a row.
      store(current);
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) store(current);
}

bool TTokenRing::Matches(std::string_view text, bool caseSensitive) const {
  for (const std::string& token : tokens_) {
    const bool negated = !token.empty() && token[0] == '!';
    const std::string_view keyword = negated ? std::string_view(token).substr(1) : std::string_view(token);
    // A plain keyword fails when absent and a negated one when present; a lone ! searches for the
    // empty keyword.
    if (Found(text, keyword, caseSensitive) == negated) return false;
  }
  return true;
}

}  // namespace catalogue
