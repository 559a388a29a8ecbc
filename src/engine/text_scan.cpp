/*
 * Finds separators and closing parentheses outside brackets in two ways behind one interface.
 * Split, PiecesBefore and FirstGroup are written only against the virtual Find and Close.
 * PlainScanner answers by rescanning with the FindOutside functions, and IndexedScanner answers
 * from tables built once over its source. An IndexedScanner turns each view it is given back into
 * an offset by pointer difference, so callers must pass views cut from that source, as Split does
 * by cutting substrings of the view it got.
 */
#include "engine/text_scan.h"

#include <algorithm>

#include "common/text_ops.h"

namespace engine {

// For example, "a,(b,c),d" split at ',' under kParens gives "a", "(b,c)" and "d"; a text with no
// separator, the empty one included, gives one field.
std::vector<std::string_view> TextScanner::Split(std::string_view text, char c, Nesting nesting) const {
  std::vector<std::string_view> fields;
  // A separator changes no depth, so the search goes on from after it as from a new text.
  size_t start = 0;
  while (true) {
    const size_t at = Find(text.substr(start), c, nesting);
    if (at == std::string_view::npos) break;
    fields.push_back(text.substr(start, at));
    start += at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

std::vector<std::string_view> TextScanner::PiecesBefore(std::string_view text, char c,
                                                        Nesting nesting) const {
  // Split always returns at least one field, so pop_back never meets an empty vector; "a;b;" gives
  // "a" and "b", and a text without separator gives none.
  std::vector<std::string_view> pieces = Split(text, c, nesting);
  pieces.pop_back();
  return pieces;
}

// The '(' is the first one in the text wherever it stands; only the search for its partner goes
// through the virtual Close. "f(a(b)) x" gives "a(b)" and "x".
std::pair<std::string_view, std::string_view> TextScanner::FirstGroup(std::string_view text) const {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {};
  const size_t close = Close(text, open);
  if (close == std::string_view::npos) return {text.substr(open + 1), {}};
  return {text.substr(open + 1, close - open - 1), common::TrimControlView(text.substr(close + 1))};
}

size_t PlainScanner::Find(std::string_view text, char c, Nesting nesting) const {
  return FindOutside(text, c, nesting);
}

size_t PlainScanner::Find(std::string_view text, std::string_view word, Nesting nesting) const {
  return FindOutside(text, word, nesting);
}

// Only parentheses count here, whatever the nesting; the depth starts at 0 and the '(' at `open`
// raises it to 1.
size_t PlainScanner::Close(std::string_view text, size_t open) const {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// A function-local static: one shared, stateless instance, made on the first call.
const PlainScanner& Plain() {
  static const PlainScanner scanner;
  return scanner;
}

// Depths are recorded before each character's own change, matching FindOutside, which tests a
// character before counting it. For "a(b)c" under kParens the table is 0,0,1,1,0,0, so a '('
// carries its outer depth and its ')' the inner one. The tables live in a std::map, whose nodes
// never move, so returned references stay valid as other tables are added.
const std::vector<std::int32_t>& IndexedScanner::Depths(Nesting nesting) const {
  auto found = depths_.find(nesting);
  if (found != depths_.end()) return found->second;
  std::vector<std::int32_t> depths(source_.size() + 1);
  std::int32_t depth = 0;
  for (size_t i = 0; i < source_.size(); ++i) {
    depths[i] = depth;
    depth += DepthChange(source_[i], nesting);
  }
  depths[source_.size()] = depth;
  return depths_.emplace(nesting, std::move(depths)).first->second;
}

// Each search starts one past the previous hit, so overlapping occurrences are kept. Each depth's
// list is filled in ascending order, which FindAt's binary search needs.
const IndexedScanner::Positions& IndexedScanner::Occurrences(std::string_view needle, Nesting nesting) const {
  auto key = std::make_pair(nesting, std::string(needle));
  auto found = occurrences_.find(key);
  if (found != occurrences_.end()) return found->second;
  const std::vector<std::int32_t>& depths = Depths(nesting);
  Positions positions;
  for (size_t at = source_.find(needle); at != std::string_view::npos; at = source_.find(needle, at + 1)) {
    positions[depths[at]].push_back(static_cast<std::uint32_t>(at));
  }
  return occurrences_.emplace(std::move(key), std::move(positions)).first->second;
}

size_t IndexedScanner::FindAt(std::string_view needle, Nesting nesting, std::int32_t depth, size_t from,
                              size_t end) const {
  const Positions& positions = Occurrences(needle, nesting);
  const auto level = positions.find(depth);
  if (level == positions.end()) return std::string_view::npos;
  const std::vector<std::uint32_t>& at = level->second;
  const auto first = std::lower_bound(at.begin(), at.end(), from);
  // Positions at this depth ascend, so if the first one at or after `from` runs past `end`, every
  // later one does too.
  if (first == at.end() || *first + needle.size() > end) return std::string_view::npos;
  return *first;
}

size_t IndexedScanner::Find(std::string_view text, char c, Nesting nesting) const {
  // The one-character view points at the parameter `c`; Occurrences copies it into its key, so
  // nothing keeps the view after the call.
  return Find(text, std::string_view(&c, 1), nesting);
}

size_t IndexedScanner::Find(std::string_view text, std::string_view word, Nesting nesting) const {
  // Empty texts and needles go to plain scanning; an empty needle would otherwise match at every
  // position of the source. A temporary PlainScanner holds no state.
  if (text.empty() || word.empty()) return PlainScanner().Find(text, word, nesting);
  const size_t from = static_cast<size_t>(text.data() - source_.data());
  // Example: source "x=f(a,b)" and text "a,b" at offset 4, depth 1 under kParens. The ',' at 5
  // lies at depth 1 and ends by 7, so Find returns 1.
  const size_t at = FindAt(word, nesting, Depths(nesting)[from], from, from + text.size());
  return at == std::string_view::npos ? at : at - from;
}

size_t IndexedScanner::Close(std::string_view text, size_t open) const {
  const size_t from = static_cast<size_t>(text.data() - source_.data()) + open;
  // The closing ')' is the first one back at the depth just inside the '('.
  const size_t at = FindAt(")", Nesting::kParens, Depths(Nesting::kParens)[from] + 1, from + 1,
                           static_cast<size_t>(text.data() - source_.data()) + text.size());
  // The search bound and the hit are offsets in the source; the hit is turned back into a position
  // within `text`.
  return at == std::string_view::npos ? at : at - static_cast<size_t>(text.data() - source_.data());
}

}  // namespace engine
