#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/call_site.h"
#include "engine/expression.h"
#include "engine/reference.h"

// Expression texts taken apart into the operands that evaluation walks.
namespace engine {

// The or operator's private code: scripts never write this byte.
inline constexpr char kOrCode = '\x02';

bool IsOperator(char c);

// One operand as the text classifies it.
struct Operand {
  enum Type { kEmpty, kParenthesised, kCall, kNumber, kName } type = kEmpty;
  std::unique_ptr<Expression> inner;     // parenthesised: the text inside
  std::unique_ptr<CallSite> call;        // a call: the name and the text between the parentheses
  std::unique_ptr<Reference> reference;  // a name or literal
  long double number = 0;
  std::string numberFailure;  // set when the number text does not convert
  char following = '+';       // the operator after the operand
};

// A numeric expression: operators mapped to their codes, blanks dropped, cut into operands.
struct NumericForm {
  std::vector<Operand> operands;  // two at least
  // Every operand is empty, a number that converts or a name without subscripts.
  bool numbersAndNames = false;
};

// A string expression: its '+'-joined parts.
struct TextForm {
  std::vector<Operand> parts;
};

// One text comparison: equality, or difference, of the texts of two string expressions.
struct ComparisonForm {
  bool equality = false;
  Expression left;
  Expression right;
};

std::unique_ptr<NumericForm> MakeNumericForm(std::string_view source);
std::unique_ptr<TextForm> MakeTextForm(std::string_view source);
std::unique_ptr<ComparisonForm> MakeComparisonForm(std::string_view source);

}  // namespace engine
