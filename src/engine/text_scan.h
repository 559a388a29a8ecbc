#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text_split.h"

// How a statement's parts are found: characters and words that stand outside brackets. Plain
// scanning reads the text for every question, as the language's rules are written. An index over a
// whole statement text answers each question without reading the text again, so that taking apart
// statements nested to any depth stays linear in the text's size.
namespace engine {

class TextScanner {
 public:
  virtual ~TextScanner() = default;

  // Position in `text` of the first `c` (or `word`) outside the brackets, or npos.
  virtual size_t Find(std::string_view text, char c, Nesting nesting) const = 0;
  virtual size_t Find(std::string_view text, std::string_view word, Nesting nesting) const = 0;
  // Position in `text` of the ')' that closes the '(' at `open`, or npos.
  virtual size_t Close(std::string_view text, size_t open) const = 0;

  // Every field between the separators, the last one included.
  std::vector<std::string_view> Split(std::string_view text, char c, Nesting nesting) const;
  // The pieces before each separator; the text after the last separator is dropped.
  std::vector<std::string_view> PiecesBefore(std::string_view text, char c, Nesting nesting) const;
  // The first parenthesised group: the text inside it and the trimmed text after it.
  std::pair<std::string_view, std::string_view> FirstGroup(std::string_view text) const;
};

// Reads the text each time.
class PlainScanner final : public TextScanner {
 public:
  size_t Find(std::string_view text, char c, Nesting nesting) const override;
  size_t Find(std::string_view text, std::string_view word, Nesting nesting) const override;
  size_t Close(std::string_view text, size_t open) const override;
};

const PlainScanner& Plain();

// An index over `source`; every text it is asked about must lie inside `source`, which must
// outlive it. For each needle and sort of nesting it keeps, by bracket depth, the positions where
// the needle occurs; a question is then a search among the positions at the depth where the text
// begins.
class IndexedScanner final : public TextScanner {
 public:
  explicit IndexedScanner(std::string_view source) : source_(source) {}

  size_t Find(std::string_view text, char c, Nesting nesting) const override;
  size_t Find(std::string_view text, std::string_view word, Nesting nesting) const override;
  size_t Close(std::string_view text, size_t open) const override;

 private:
  using Positions = std::unordered_map<std::int32_t, std::vector<std::uint32_t>>;

  const std::vector<std::int32_t>& Depths(Nesting nesting) const;
  const Positions& Occurrences(std::string_view needle, Nesting nesting) const;
  // First occurrence of `needle` at `depth` that starts at or after `from` and ends by `end`.
  size_t FindAt(std::string_view needle, Nesting nesting, std::int32_t depth, size_t from, size_t end) const;

  std::string_view source_;
  // Depth before each position of the source, one table per sort of nesting, made when first needed.
  mutable std::map<Nesting, std::vector<std::int32_t>> depths_;
  mutable std::map<std::pair<Nesting, std::string>, Positions> occurrences_;
};

}  // namespace engine
