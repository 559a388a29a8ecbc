#pragma once

#include <string>
#include <string_view>
#include <vector>

// Searching and cutting prepared program text at characters that stand outside brackets.
namespace engine {

// Which brackets hide a character.
enum class Nesting { kParens, kParensBrackets, kAll };

// +1 for an opening bracket that `nesting` counts, -1 for a closing one, else 0.
int DepthChange(char c, Nesting nesting);

// Position of the first `c` outside the brackets, or npos.
size_t FindOutside(std::string_view text, char c, Nesting nesting);
// Position of the first occurrence of `word` outside the brackets (also inside a longer name).
size_t FindOutside(std::string_view text, std::string_view word, Nesting nesting);
size_t CountOutside(std::string_view text, char c, Nesting nesting);
// Every field between the separators, the last one included.
std::vector<std::string> SplitOutside(std::string_view text, char c, Nesting nesting);
// The pieces before each separator; the text after the last separator is dropped.
std::vector<std::string> PiecesBefore(std::string_view text, char c, Nesting nesting);

// Where the first parenthesised group of `text` begins and ends: the text inside it and the
// trimmed text after it. With no '(' both are empty; an unclosed group runs to the end.
struct Group {
  std::string inside;
  std::string rest;
};
Group FirstGroup(std::string_view text);

// Text between the first `open` and the last character; empty when there is no `open`.
std::string_view BetweenFirstAndLast(std::string_view text, char open);

// "name(arguments)" as statements call: the text before the first '(' and the text between it and
// the last character. Without '(' the whole text is the name.
struct CallText {
  std::string name;
  std::string arguments;
};
CallText SplitCall(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine
