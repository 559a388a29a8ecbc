/*
 * Turns expression texts into the forms that evaluation walks. Numeric texts have their operator
 * words and two-character operators replaced by one-byte codes and their blanks dropped. They are
 * then cut at operators outside brackets into operands, each classified and tagged with the
 * operator after it. String texts are cut at '+' into classified parts, and comparisons into two
 * sides at '=' or '!'.
 */
#include "engine/expression_forms.h"

#include <algorithm>

#include "common/failure.h"
#include "engine/conversions.h"
#include "engine/text_split.h"

namespace engine {
namespace {

Operand Classify(std::string_view text) {
  Operand operand;
  // The order of tests matters: empty, then '(' first is parenthesised, '(' later is a call, then
  // number text, otherwise a name or literal.
  const size_t open = text.find('(');
  if (text.empty()) {
    operand.type = Operand::kEmpty;
  } else if (open == 0) {
    operand.type = Operand::kParenthesised;
    // Takes the text between the first character and the last ')', so "(1+2)" gives "1+2". Without
    // a ')' after the start, everything after '(' is kept.
    const size_t close = text.rfind(')');
    operand.inner = std::make_unique<Expression>(
        close == std::string_view::npos || close == 0 ? text.substr(1) : text.substr(1, close - 1));
  } else if (open != std::string_view::npos) {
    operand.type = Operand::kCall;
    const size_t close = text.rfind(')');
    // The name runs up to the first '(' and the arguments up to the last ')', so "f(a,(b))" gives
    // "f" and "a,(b)".
    operand.call =
        std::make_unique<CallSite>(text.substr(0, open), close == std::string_view::npos || close < open
                                                             ? text.substr(open + 1)
                                                             : text.substr(open + 1, close - open - 1));
  } else if (IsNumberText(text)) {
    operand.type = Operand::kNumber;
    try {
      // A conversion failure is stored rather than thrown, so the form is still made and the
      // failure is raised only when Value evaluates this operand.
      operand.number = TextToFloat(text);
    } catch (const common::Failure& failure) {
      operand.numberFailure = failure.what();
    }
  } else {
    operand.type = Operand::kName;
    operand.reference = MakeReference(text);
  }
  return operand;
}

bool WordBoundaryBefore(char c) {
  return c == ' ' || c == ')';
}
bool WordBoundaryAfter(char c) {
  return c == ' ' || c == '(';
}

// Maps the operator words and two-character operators to their codes and drops the blanks.
std::string MapOperators(std::string_view source) {
  std::string text(source);
  static const std::pair<const char*, char> kWords[] = {
      {"and", '&'}, {"or", kOrCode}, {"xor", '#'}, {"shl", '$'}, {"shr", '%'}};
  for (const auto& [word, code] : kWords) {
    const size_t length = std::char_traits<char>::length(word);
    // Searching starts at 1 because a word needs a boundary character before it. A word at the
    // very end is never replaced, since it needs one after it too.
    size_t from = 1;
    while (true) {
      const size_t at = text.find(word, from);
      if (at == std::string::npos || at + length >= text.size()) break;
      // "a and b" becomes "a & b", while "band" is left alone because 'b' comes before it. After a
      // replacement the text has shifted, so the search restarts.
      if (WordBoundaryBefore(text[at - 1]) && WordBoundaryAfter(text[at + length])) {
        text.replace(at, length, 1, code);
        from = 1;
      } else {
        from = at + 1;
      }
    }
  }
  static const std::pair<const char*, const char*> kPairs[] = {
      {"<>", ":"}, {"<=", "!"}, {">=", "?"}, {"==", "="}, {"!=", ":"}, {"||", "\x02"}, {"&&", "&"}};
  for (const auto& [from, to] : kPairs) text = ReplaceAll(text, from, to);
  std::string packed;
  packed.reserve(text.size());
  // Blanks are dropped only now, because the word search above relies on them as boundaries.
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
  }
  return packed;
}

size_t FindOperator(std::string_view text) {
  int depth = 0;
  // Only operators at bracket depth 0 count, so the '*' in "f(a*b)+1" is skipped and the '+' is
  // found.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0 && IsOperator(c)) return i;
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
  }
  return std::string_view::npos;
}

size_t CountOperators(std::string_view text) {
  size_t count = 0;
  int depth = 0;
  for (char c : text) {
    if (depth == 0 && IsOperator(c)) ++count;
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
  }
  return count;
}

// Splits off the next operand from `rest`.
Operand SplitOperand(std::string_view& rest) {
  const size_t at = FindOperator(rest);
  Operand operand;
  // With no operator left, the remaining text is the last operand and is tagged with '+'.
  if (at == std::string_view::npos) {
    operand = Classify(rest);
    operand.following = '+';
    rest = {};
  } else {
    // "-5" has its operator at position 0, so the first operand is empty and counts as 0, followed
    // by '-'.
    operand = Classify(rest.substr(0, at));
    operand.following = rest[at];
    rest.remove_prefix(at + 1);
  }
  return operand;
}

}  // namespace

bool IsOperator(char c) {
  switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
    case ':':
    case '<':
    case '>':
    case '!':
    case '?':
    case '&':
    case kOrCode:
    case '#':
    case '$':
    case '%':
    case '^':
      return true;
    default:
      return false;
  }
}

std::unique_ptr<NumericForm> MakeNumericForm(std::string_view source) {
  auto form = std::make_unique<NumericForm>();
  const std::string text = MapOperators(source);
  std::string_view rest = text;
  form->operands.push_back(SplitOperand(rest));
  // One operand more than there are operators left: the last one, possibly empty, counts as 0.
  const size_t more = CountOperators(rest) + 1;
  for (size_t i = 0; i < more; ++i) form->operands.push_back(SplitOperand(rest));
  // This flag lets evaluation take the fast numeric path, which needs no reports, calls or text
  // joining.
  form->numbersAndNames =
      std::all_of(form->operands.begin(), form->operands.end(), [](const Operand& operand) {
        return operand.type == Operand::kEmpty ||
               (operand.type == Operand::kNumber && operand.numberFailure.empty()) ||
               (operand.type == Operand::kName && !operand.reference->hasBrackets);
      });
  return form;
}

std::unique_ptr<TextForm> MakeTextForm(std::string_view source) {
  auto form = std::make_unique<TextForm>();
  // Parts are cut at '+' outside parentheses and brackets, so "a+f(b+c)" gives "a" and "f(b+c)".
  for (const std::string& part : SplitOutside(source, '+', Nesting::kParensBrackets)) {
    form->parts.push_back(Classify(part));
  }
  return form;
}

std::unique_ptr<ComparisonForm> MakeComparisonForm(std::string_view source) {
  // Unlike the numeric mapping, "!=" and "<>" become '!' here, and "==" becomes '='.
  std::string text = ReplaceAll(source, "==", "=");
  text = ReplaceAll(text, "!=", "!");
  text = ReplaceAll(text, "<>", "!");
  auto form = std::make_unique<ComparisonForm>();
  // A '=' anywhere makes it an equality, split at '='; otherwise the text is split at '!'.
  form->equality = text.find('=') != std::string::npos;
  const std::vector<std::string> sides = SplitOutside(text, form->equality ? '=' : '!', Nesting::kAll);
  form->left = Expression(sides[0]);
  // Where the split yields one side, that side is used for both.
  form->right = Expression(sides.size() > 1 ? sides[1] : sides[0]);
  return form;
}

}  // namespace engine
