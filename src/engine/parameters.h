#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reference.h"
#include "engine/value.h"

namespace engine {

// One declared parameter: "[var] type name[[]]".
struct Parameter {
  bool byReference = false;
  Kind kind = kNone;                      // kNone for an unknown type word
  std::string name;                       // with "[]" for an array parameter
  std::unique_ptr<Reference> declarator;  // `name` as a by-value parameter declares it
};

// A parameter text taken apart.
struct ParameterList {
  int count = 0;  // CountFields of the text
  std::vector<Parameter> parameters;
};

ParameterList ParseParameters(std::string_view text);
// Commas outside parentheses and brackets plus one; 0 for the empty text.
int CountFields(std::string_view text);

}  // namespace engine
