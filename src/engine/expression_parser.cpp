/*
 * Evaluates expressions for statements: numbers, conditions, results of any type, texts and
 * in-place appends. The numeric entries first try a fast path over the kept numeric form, where
 * every operand is a number or a number variable. Otherwise an Evaluator walks the operands in
 * order and feeds each value and its following operator to Arithmetic, calling functions and
 * reading variables as it goes. String operands add their text to a running buffer and set an
 * error code, which the policy reports, stops at or ignores. EvaluateAny uses that buffer to
 * return a text or to compare two texts with '='.
 */
#include "engine/expression_parser.h"

#include "common/failure.h"
#include "engine/arithmetic.h"
#include "engine/conversions.h"
#include "engine/expression_forms.h"
#include "engine/function_call.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/reference.h"
#include "engine/run_context.h"
#include "engine/text_slot.h"
#include "engine/var_handler.h"

namespace engine {
namespace {

void AppendLimited(std::string& out, std::string_view text) {
  // The size is checked before out grows, so a text past the limit is never built.
  CheckTextSize(out.size() + text.size());
  out += text;
}

// kReport reports each operand's error and goes on. kStopAtError stops at the first one with the
// value 0. kIgnore does neither and is the only one that lets '=' compare texts.
enum class Policy { kReport, kStopAtError, kIgnore };

// The running state of one numeric evaluation.
struct EvaluationState {
  Arithmetic arithmetic;
  bool isString = false;
  bool textEqualityAllowed = false;  // only EvaluateAny compares texts with '='
  bool stringEquality = false;
  // The texts of all string operands, joined in the order they were read.
  std::string strings;
  size_t equalityLeft = 0;  // length of `strings` when the string '=' was applied
  int code = 0;
};

// An operand's number: its own, or what its name holds. False where the name holds no number.
bool OperandNumber(TVarHandlerStack& chain, const Operand& operand, long double& v) {
  v = operand.number;
  // Non-name operands reach here only as empty operands (number 0) or converted numbers, since
  // numbersAndNames admits nothing else.
  return operand.type != Operand::kName || chain.FindNumber(*operand.reference, v);
}

// Where every operand is a number or a name of a number variable, nothing is reported, no text is
// joined and nothing runs but the arithmetic. False, with nothing evaluated, where a name holds no
// number: looking names up changes nothing, so the whole evaluation can then start over.
bool EvaluateNumbers(TVarHandlerStack& chain, const NumericForm& form, long double& value) {
  if (!form.numbersAndNames) return false;
  // A form has two operands at least, the last one possibly empty.
  const std::vector<Operand>& operands = form.operands;
  long double first = 0;
  long double v = 0;
  // For two operands, Pair combines them directly: "a*2" with a holding 3 gives Pair(3, '*', 2).
  if (!OperandNumber(chain, operands[0], first) || !OperandNumber(chain, operands[1], v)) return false;
  // Most expressions have two: they need no running state.
  if (operands.size() == 2) {
    value = Pair(first, operands[0].following, v);
    return true;
  }
  Arithmetic arithmetic;
  arithmetic.First(first, operands[0].following);
  arithmetic.Next(v, operands[1].following, Chain);
  for (size_t i = 2; i < operands.size(); ++i) {
    // A later name without a number ends the fast path after some arithmetic, but nothing outside
    // this function has changed, so Run can begin afresh.
    if (!OperandNumber(chain, operands[i], v)) return false;
    arithmetic.Next(v, operands[i].following, Chain);
  }
  value = arithmetic.s;
  return true;
}

class Evaluator {
 public:
  explicit Evaluator(RunContext& run) : run_(run) {}

  EvaluationState Run(const Expression& expression, Policy policy) {
    // Parenthesised operands and calls make this evaluation recurse, so stack space is checked on
    // every entry.
    CheckStackSpace();
    const auto form = expression.Numeric(run_.Forms());
    EvaluationState e;
    e.textEqualityAllowed = policy == Policy::kIgnore;
    const std::vector<Operand>& operands = form->operands;
    for (size_t i = 0; i < operands.size(); ++i) {
      // The buffer length before this operand marks where a text '=' splits left text from right
      // text.
      const size_t before = e.strings.size();
      int code = 0;
      const long double v = Value(operands[i], e, code);
      if (code != 0) {
        // Under kReport the operand still takes part, with the value 0 it got.
        if (policy == Policy::kReport) ReportError(code);
        if (policy == Policy::kStopAtError) {
          e.code = code;
          e.arithmetic.s = 0;
          return e;
        }
      }
      if (i == 0) {
        e.arithmetic.First(v, operands[i].following);
      } else {
        e.arithmetic.Next(v, operands[i].following,
                          [&e, before](long double left, char op, long double right) {
                            return ChainStep(e, left, op, right, before);
                          });
      }
    }
    return e;
  }

  // Run's value where only numbers take part, without its costs.
  bool Numbers(const Expression& expression, long double& value) {
    // Under plain evaluation there is no kept form, so the fast path is never taken.
    const NumericForm* form = expression.CompiledNumeric(run_.Forms());
    return form && EvaluateNumbers(run_.ScopeChain(), *form, value);
  }

  std::string Text(const Expression& expression) {
    const auto form = expression.Text(run_.Forms());
    std::string out;
    for (const Operand& part : form->parts) {
      // Only call and name parts add text. A call appends the result of the call just made.
      if (part.type == Operand::kCall) {
        CallFunction(run_.CallStack(), *part.call);
        AppendText(out, LastCallResult());
      } else if (part.type == Operand::kName) {
        const TResultHandler value = run_.ScopeChain().FindValue(*part.reference);
        if (value.kind == kNone) {
          // A name with no value is reported as error 8 and skipped, and the rest is still joined.
          ReportError(8);
        } else {
          AppendText(out, value);
        }
      }
    }
    return out;
  }

  bool Append(const Reference& target, const Expression& source) {
    TVarHandlerStack& chain = run_.ScopeChain();
    const auto form = source.Text(run_.Forms());
    const std::vector<Operand>& parts = form->parts;
    // Only "x = x + ..." qualifies: at least two parts, and the first part names the target under
    // the same upper-case name.
    if (parts.size() < 2 || parts[0].type != Operand::kName) return false;
    const Reference& first = *parts[0].reference;
    if (first.upperName != target.upperName) return false;
    TextSlot* const slot = chain.StringSlot(target, true);
    // Both references must resolve to the same text slot, or the target is not really being
    // extended.
    if (!slot || chain.StringSlot(first) != slot) return false;
    // Every other part is read by a lookup that changes nothing and reports nothing.
    for (size_t i = 1; i < parts.size(); ++i) {
      const Operand& part = parts[i];
      if (part.type == Operand::kCall) return false;
      if (part.type == Operand::kName &&
          (part.reference->hasBrackets || chain.FindKind(*part.reference) == kNone))
        return false;
    }
    std::string rest;
    // The whole tail is built before the slot changes, so a part naming the target reads its old
    // text: "s = s + s" with s "ab" gives "abab".
    for (size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].type == Operand::kName) AppendText(rest, chain.FindValue(*parts[i].reference));
    }
    std::string& text = slot->MutableText();
    CheckTextSize(text.size() + rest.size());
    text += rest;
    return true;
  }

 private:
  // Floats go through FloatToText and ints are written in decimal. Bools become "true" or "false",
  // pointers are read as text, kNone adds nothing, and every other kind adds its string value.
  static void AppendText(std::string& out, const TResultHandler& value) {
    switch (value.kind) {
      case kFloat:
        AppendLimited(out, FloatToText(static_cast<long double>(value.floatValue)));
        break;
      case kInt:
        AppendLimited(out, std::to_string(value.intValue));
        break;
      case kBool:
        AppendLimited(out, BoolToText(value.boolValue));
        break;
      case kPointer:
        AppendLimited(out, value.reference.ReadText());
        break;
      case kNone:
        break;
      default:
        AppendLimited(out, value.stringValue);
        break;
    }
  }

  long double Value(const Operand& operand, EvaluationState& e, int& code) {
    switch (operand.type) {
      case Operand::kEmpty:
        return 0;
      case Operand::kParenthesised:
        // A fresh parser evaluates the inner text with the reporting policy, whatever policy this
        // evaluation uses.
        return TExpressionParser(run_).Evaluate(*operand.inner);
      case Operand::kNumber:
        // The message stored when the form was made is thrown only once the operand is actually
        // evaluated.
        if (!operand.numberFailure.empty()) throw common::Failure(operand.numberFailure);
        return operand.number;
      case Operand::kCall: {
        CallFunction(run_.CallStack(), *operand.call);
        // A call's string result gives code 12, and a result of any other non-number kind gives
        // 48. A name gives 11 or 21.
        return Number(LastCallResult(), e, code, 12, 48);
      }
      case Operand::kName: {
        long double number = 0;
        // The direct number lookup comes first; the general value lookup is only for names that
        // hold no number.
        if (run_.ScopeChain().FindNumber(*operand.reference, number)) return number;
        return Number(run_.ScopeChain().FindValue(*operand.reference), e, code, 11, 21);
      }
    }
    return 0;
  }

  static long double Number(const TResultHandler& value, EvaluationState& e, int& code, int stringCode,
                            int otherCode) {
    switch (value.kind) {
      case kFloat:
        return static_cast<long double>(value.floatValue);
      case kInt:
        return value.intValue;
      case kBool:
        return value.boolValue ? 1 : 0;
      case kPointer:
        return value.reference.ReadFloat();
      case kString:
        // A text operand counts as 0 in the arithmetic, while its text joins the buffer and marks
        // the evaluation as a string one.
        AppendLimited(e.strings, value.stringValue);
        e.isString = true;
        code = stringCode;
        return 0;
      default:
        code = otherCode;
        return 0;
    }
  }

  static long double ChainStep(EvaluationState& e, long double u, char p, long double v,
                               size_t stringsBefore) {
    // When EvaluateAny has seen a string, '=' records where the left text ends and keeps the left
    // value instead of comparing numbers.
    if (p == '=' && e.isString && e.textEqualityAllowed) {
      e.equalityLeft = stringsBefore;
      e.stringEquality = true;
      return u;
    }
    return Chain(u, p, v);
  }

  RunContext& run_;
};

}  // namespace

long double TExpressionParser::Evaluate(const Expression& expression) {
  Evaluator evaluator(run_);
  long double value = 0;
  if (evaluator.Numbers(expression, value)) return value;
  return evaluator.Run(expression, Policy::kReport).arithmetic.s;
}

long double TExpressionParser::EvaluateChecked(const Expression& expression, int& code) {
  Evaluator evaluator(run_);
  long double value = 0;
  code = 0;
  // The code is reset first, and the fast path leaves it at 0.
  if (evaluator.Numbers(expression, value)) return value;
  const EvaluationState e = evaluator.Run(expression, Policy::kStopAtError);
  code = e.code;
  return e.arithmetic.s;
}

bool TExpressionParser::EvaluateCondition(const Expression& expression) {
  int code = 0;
  const long double value = EvaluateChecked(expression, code);
  // Any error code, such as one from a string operand, turns the condition into a text comparison.
  // Otherwise only exactly 1 or -1 counts as true, so "2" is false.
  return code != 0 ? StringCompare(expression) : IsTrue(value);
}

TResultHandler TExpressionParser::EvaluateAny(const Expression& expression) {
  Evaluator evaluator(run_);
  TResultHandler result;
  long double value = 0;
  if (evaluator.Numbers(expression, value)) {
    result.kind = kFloat;
    // The value is narrowed to double for the result.
    result.floatValue = static_cast<double>(value);
    return result;
  }
  const EvaluationState e = evaluator.Run(expression, Policy::kIgnore);
  if (!e.isString) {
    result.kind = kFloat;
    result.floatValue = static_cast<double>(e.arithmetic.s);
  } else if (e.stringEquality) {
    // The texts on both sides of the '=' are compared.
    result.kind = kBool;
    // With strings "abcd" and equalityLeft 2, "ab" is compared with "cd".
    result.boolValue = e.strings.compare(0, e.equalityLeft, e.strings, e.equalityLeft) == 0;
  } else {
    result.kind = kString;
    result.stringValue = e.strings;
  }
  return result;
}

std::string TExpressionParser::EvaluateText(const Expression& expression) {
  return Evaluator(run_).Text(expression);
}

bool TExpressionParser::AppendInPlace(const Reference& target, const Expression& source) {
  return Evaluator(run_).Append(target, source);
}

// Both sides are evaluated as texts, and difference is the negation of equality.
bool TExpressionParser::StringCompare(const Expression& expression) {
  const auto form = expression.Comparison(run_.Forms());
  const bool same = EvaluateText(form->left) == EvaluateText(form->right);
  return form->equality ? same : !same;
}

// The temporary Expression is destroyed after the call, so forms made for a bare text are never
// kept between calls.
long double TExpressionParser::Evaluate(std::string_view text) {
  return Evaluate(Expression(text));
}

long double TExpressionParser::EvaluateChecked(std::string_view text, int& code) {
  return EvaluateChecked(Expression(text), code);
}

bool TExpressionParser::EvaluateCondition(std::string_view text) {
  return EvaluateCondition(Expression(text));
}

TResultHandler TExpressionParser::EvaluateAny(std::string_view text) {
  return EvaluateAny(Expression(text));
}

std::string TExpressionParser::EvaluateText(std::string_view text) {
  return EvaluateText(Expression(text));
}

}  // namespace engine
