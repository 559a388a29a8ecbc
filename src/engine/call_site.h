#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/expression.h"

namespace engine {

class RunContext;
struct TFunction;

// A call as written: the function's name and the argument text, taken apart once.
struct CallSite {
  CallSite(std::string_view calledName, std::string_view argumentText);

  std::string name;
  // Commas outside parentheses and brackets plus one; 0 for no argument text.
  int fieldCount = 0;
  // The argument text has a comma outside parentheses and brackets.
  bool severalFields = false;
  // The arguments cut at commas outside all brackets.
  std::vector<Expression> fields;

  // The function the name stands for, or none. Compiled evaluation keeps what it found: functions
  // are only ever added, so a name once found keeps its function, and one not found is looked up
  // again only after the program gained functions.
  TFunction* Resolve(RunContext& run) const;

 private:
  mutable TFunction* function_ = nullptr;
  mutable int functionsSeen_ = -1;
};

}  // namespace engine
