#pragma once

#include <string>
#include <string_view>

#include "engine/value.h"

namespace kivo {

class TFunctionHolder;

// Evaluates expression texts against the program's scope chain and functions.
class TExpressionParser {
 public:
  explicit TExpressionParser(TFunctionHolder& holder) : holder_(holder) {}

  // Numeric value; errors met on the way are reported and count as 0.
  long double Evaluate(std::string_view text);
  // Stops at the first error: value 0 and the error's code (0 = none), nothing reported.
  long double EvaluateChecked(std::string_view text, int& code);
  // Numeric truth (|value| == 1), or the string comparison when the numeric form fails.
  bool EvaluateCondition(std::string_view text);
  // A float, a string (joined string operands) or a bool (a string equality); nothing reported.
  TResultHandler EvaluateAny(std::string_view text);
  // A '+'-joined string expression.
  std::string EvaluateText(std::string_view text);
  // One text comparison: '=' / '==' equality, else '!' / '!=' / '<>' difference.
  bool StringCompare(std::string_view text);

 private:
  TFunctionHolder& holder_;
};

}  // namespace kivo
