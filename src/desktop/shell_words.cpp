#include "desktop/shell_words.h"

#include <string_view>

namespace desktop {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Both quote readers start on the opening quote and stop on the closing one (or the end).
std::size_t ReadSingleQuoted(const std::string& line, std::size_t i, std::string& word) {
  while (++i < line.size() && line[i] != '\'') word += line[i];
  return i;
}

// Inside double quotes a backslash escapes only ", \, $ and `.
std::size_t ReadDoubleQuoted(const std::string& line, std::size_t i, std::string& word) {
  while (++i < line.size() && line[i] != '"') {
    if (line[i] == '\\' && i + 1 < line.size() &&
        std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
      ++i;
    word += line[i];
  }
  return i;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      if (i + 1 < line.size()) word += line[++i];
    } else if (c == '\'') {
      i = ReadSingleQuoted(line, i, word);
    } else if (c == '"') {
      i = ReadDoubleQuoted(line, i, word);
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace desktop
