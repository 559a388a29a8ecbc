/*
 * Splits a parameter text on commas outside nesting, then each field on blanks, into an optional
 * var, a type word and a name.
 */
#include "engine/parameters.h"

#include "common/text_ops.h"
#include "engine/text_split.h"

namespace engine {
ParameterList ParseParameters(std::string_view text) {
  ParameterList list;
  list.count = CountFields(text);
  if (text.empty()) return list;
  for (const std::string& field : SplitOutside(text, ',', Nesting::kAll)) {
    std::vector<std::string> words;
    for (std::string& word : SplitOutside(common::TrimControl(field), ' ', Nesting::kAll)) {
      if (!word.empty()) words.push_back(std::move(word));
    }
    Parameter parameter;
    size_t at = 0;
    if (!words.empty() && common::SameTextAscii(words[0], "var")) {
      parameter.byReference = true;
      at = 1;
    }
    // Missing words leave kind kNone and an empty name, and words after the name are ignored; "var
    // int x" gives byReference, the kind TypeWordKind finds for "int", and name "x".
    if (at < words.size()) parameter.kind = TypeWordKind(words[at]);
    if (at + 1 < words.size()) parameter.name = words[at + 1];
    parameter.declarator = MakeReference(parameter.name);
    list.parameters.push_back(std::move(parameter));
  }
  return list;
}

int CountFields(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(CountOutside(text, ',', Nesting::kParensBrackets)) + 1;
}

}  // namespace engine
