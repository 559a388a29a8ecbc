#pragma once

#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

class Expression;
class RunContext;
struct Reference;

// Evaluates expression texts against the program's scope chain and functions. Each operation
// takes an Expression, which keeps the forms compiled evaluation makes of its text, or a bare text.
class TExpressionParser {
 public:
  explicit TExpressionParser(RunContext& run) : run_(run) {}

  // Numeric value; errors met on the way are reported and count as 0.
  long double Evaluate(const Expression& expression);
  long double Evaluate(std::string_view text);
  // Stops at the first error: value 0 and the error's code (0 = none), nothing reported.
  long double EvaluateChecked(const Expression& expression, int& code);
  long double EvaluateChecked(std::string_view text, int& code);
  // Numeric truth (|value| == 1), or the string comparison when the numeric form fails.
  bool EvaluateCondition(const Expression& expression);
  bool EvaluateCondition(std::string_view text);
  // A float, a string (joined string operands) or a bool (a string equality); nothing reported.
  TResultHandler EvaluateAny(const Expression& expression);
  TResultHandler EvaluateAny(std::string_view text);
  // A '+'-joined string expression.
  std::string EvaluateText(const Expression& expression);
  std::string EvaluateText(std::string_view text);
  // `target = source` where the source is the target's own name joined with names and literals
  // only: their texts appended to the target's text in place, which grows with room to spare.
  // False, with nothing evaluated or reported, for any other assignment (and under plain
  // evaluation), which the caller then makes.
  bool AppendInPlace(const Reference& target, const Expression& source);
  // One text comparison: '=' / '==' equality, else '!' / '!=' / '<>' difference.
  bool StringCompare(const Expression& expression);

 private:
  RunContext& run_;
};

}  // namespace engine
