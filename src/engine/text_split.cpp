/*
 * Free functions that scan prepared text once from the left, keeping a depth counter fed by
 * DepthChange. Parentheses always count, square brackets under kParensBrackets and kAll, braces
 * only under kAll. Each character is tested against the depth before its own change, so an opening
 * bracket that is itself the searched character is found at the outer level. They return owning
 * strings where TextScanner returns views.
 */
#include "engine/text_split.h"
#include "common/text_ops.h"

namespace engine {

int DepthChange(char c, Nesting nesting) {
  switch (c) {
    case '(':
      return 1;
    case ')':
      return -1;
    case '[':
      return nesting == Nesting::kParens ? 0 : 1;
    case ']':
      return nesting == Nesting::kParens ? 0 : -1;
    case '{':
      return nesting == Nesting::kAll ? 1 : 0;
    case '}':
      return nesting == Nesting::kAll ? -1 : 0;
    default:
      return 0;
  }
}

size_t FindOutside(std::string_view text, char c, Nesting nesting) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A stray ')' drives the depth below zero, and nothing matches until a '(' brings it back:
    // "a)b,c" has no ',' outside under kParens.
    if (depth == 0 && text[i] == c) return i;
    depth += DepthChange(text[i], nesting);
  }
  return std::string_view::npos;
}

size_t FindOutside(std::string_view text, std::string_view word, Nesting nesting) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the word's first character must stand outside; the word itself may run into brackets.
    // An empty word matches at 0 in any non-empty text.
    if (depth == 0 && text.substr(i, word.size()) == word) return i;
    depth += DepthChange(text[i], nesting);
  }
  return std::string_view::npos;
}

size_t CountOutside(std::string_view text, char c, Nesting nesting) {
  int depth = 0;
  size_t count = 0;
  for (char ch : text) {
    if (depth == 0 && ch == c) ++count;
    depth += DepthChange(ch, nesting);
  }
  return count;
}

// Always at least one field: "" gives one empty field, and "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitOutside(std::string_view text, char c, Nesting nesting) {
  std::vector<std::string> fields;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (depth == 0 && text[i] == c) {
      fields.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
    depth += DepthChange(text[i], nesting);
  }
  fields.emplace_back(text.substr(start));
  return fields;
}

std::vector<std::string> PiecesBefore(std::string_view text, char c, Nesting nesting) {
  std::vector<std::string> pieces = SplitOutside(text, c, nesting);
  // SplitOutside never returns an empty vector, so pop_back is always allowed.
  pieces.pop_back();
  return pieces;
}

Group FirstGroup(std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {};
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) {
      return {std::string(text.substr(open + 1, i - open - 1)),
              std::string(common::TrimControl(text.substr(i + 1)))};
    }
  }
  return {std::string(text.substr(open + 1)), {}};
}

std::string_view BetweenFirstAndLast(std::string_view text, char open) {
  const size_t at = text.find(open);
  // The last character is dropped whatever it is; when `open` is itself the last character nothing
  // lies between and the result is empty. "[abc]" with '[' gives "abc".
  if (at == std::string_view::npos || text.size() < at + 2) return {};
  return text.substr(at + 1, text.size() - at - 2);
}

CallText SplitCall(std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {std::string(text), {}};
  // The two characters taken off are the '(' and the last one. The length clamps at 0 when '('
  // ends the text, so "f(" gives name "f" and no arguments, while "f(x)" gives "x".
  const size_t length = text.size() >= open + 2 ? text.size() - open - 2 : 0;
  return {std::string(text.substr(0, open)), std::string(text.substr(open + 1, length))};
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t at = text.find(from, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos)).append(to);
    // Matches are replaced left to right without overlap: "aaa" with "aa" to "b" gives "ba".
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace engine
