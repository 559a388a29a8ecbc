#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace kivo {

// One declared parameter: "[var] type name[[]]".
struct Parameter {
  bool byReference = false;
  Kind kind = kNone;  // kNone for an unknown type word
  std::string name;   // with "[]" for an array parameter
};

// A parameter text taken apart.
struct ParameterList {
  std::vector<Parameter> parameters;
};

ParameterList ParseParameters(std::string_view text);
// Commas outside parentheses and brackets plus one; 0 for the empty text.
int CountFields(std::string_view text);

}  // namespace kivo
