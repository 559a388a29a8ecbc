#include "engine/expression_parser.h"

#include <cmath>

#include "common/failure.h"
#include "engine/conversions.h"
#include "engine/expression_forms.h"
#include "engine/function_call.h"
#include "engine/function_holder.h"
#include "engine/large_stack.h"
#include "engine/messages.h"

namespace kivo {
namespace {

void AppendLimited(std::string& out, std::string_view text) {
  CheckTextSize(out.size() + text.size());
  out += text;
}

int Level(char op) {
  if (op == '+' || op == '-') return 1;
  if (op == '*' || op == '/') return 2;
  return 3;
}

std::int64_t Bits(long double value) {
  return RoundToInt64(value);
}

long double Power(long double base, long double exponent) {
  if (exponent == 0) return 1;
  if (base == 0) {
    if (exponent < 0) throw common::Failure("Invalid floating point operation");
    return 0;
  }
  if (base < 0 && exponent != std::rintl(exponent)) throw common::Failure("Invalid floating point operation");
  return std::pow(base, exponent);
}

long double Shift(long double value, long double count, bool left) {
  const std::uint64_t bits = static_cast<std::uint64_t>(Bits(value));
  const auto low =
      static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint64_t>(Bits(count))));
  int by = low;
  if (low < 0) {
    by = low & 31;
  } else if (low >= 64) {
    return 0;
  }
  return static_cast<long double>(static_cast<std::int64_t>(left ? bits << by : bits >> by));
}

long double Chain(long double u, char op, long double v) {
  switch (op) {
    case '=':
      return u == v ? 1 : 0;
    case ':':
      return u != v ? 1 : 0;
    case '<':
      return u < v ? 1 : 0;
    case '>':
      return u > v ? 1 : 0;
    case '!':
      return u <= v ? 1 : 0;
    case '?':
      return u >= v ? 1 : 0;
    case '&':
      return static_cast<long double>(Bits(u) & Bits(v));
    case kOrCode:
      return static_cast<long double>(Bits(u) | Bits(v));
    case '#':
      return static_cast<long double>(Bits(u) ^ Bits(v));
    case '$':
      return Shift(u, v, true);
    case '%':
      return Shift(u, v, false);
    default:
      return Power(u, v);
  }
}

long double Mul(long double t, char op, long double x) {
  if (op == '*') return t * x;
  return x == 0 ? 0 : t / x;
}

long double Add(long double s, char op, long double x) {
  return op == '-' ? s - x : s + x;
}

enum class Policy { kReport, kStopAtError, kIgnore };

// The running state of one numeric evaluation.
struct Evaluation {
  long double s = 0, t = 1, u = 0;
  char a = '+', m = '*', p = '+';
  int mode = 1;
  bool inProduct = false;
  bool isString = false;
  bool textEqualityAllowed = false;  // only EvaluateAny compares texts with '='
  bool stringEquality = false;
  std::string strings;
  size_t equalityLeft = 0;  // length of `strings` when the string '=' was applied
  int code = 0;
};

class Evaluator {
 public:
  explicit Evaluator(TFunctionHolder& holder) : holder_(holder) {}

  Evaluation Run(const Expression& expression, Policy policy) {
    CheckStackSpace();
    const auto form = expression.Numeric(holder_.PlainEvaluation);
    Evaluation e;
    e.textEqualityAllowed = policy == Policy::kIgnore;
    const std::vector<Operand>& operands = form->operands;
    for (size_t i = 0; i < operands.size(); ++i) {
      const size_t before = e.strings.size();
      int code = 0;
      const long double v = Value(operands[i], e, code);
      if (code != 0) {
        if (policy == Policy::kReport) ReportError(code);
        if (policy == Policy::kStopAtError) {
          e.code = code;
          e.s = 0;
          return e;
        }
      }
      if (i == 0) {
        First(e, v, operands[i].following);
      } else {
        Next(e, v, operands[i].following, before);
      }
    }
    return e;
  }

  std::string Text(const Expression& expression) {
    const auto form = expression.Text(holder_.PlainEvaluation);
    std::string out;
    for (const Operand& part : form->parts) {
      if (part.type == Operand::kCall) {
        CallFunction(holder_.CallStack(), *part.call);
        AppendText(out, LastCallResult());
      } else if (part.type == Operand::kName) {
        const TResultHandler value = holder_.ScopeChain().FindValue(*part.reference);
        if (value.kind == kNone) {
          ReportError(8);
        } else {
          AppendText(out, value);
        }
      }
    }
    return out;
  }

 private:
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

  long double Value(const Operand& operand, Evaluation& e, int& code) {
    switch (operand.type) {
      case Operand::kEmpty:
        return 0;
      case Operand::kParenthesised:
        return TExpressionParser(holder_).Evaluate(*operand.inner);
      case Operand::kNumber:
        if (!operand.numberFailure.empty()) throw common::Failure(operand.numberFailure);
        return operand.number;
      case Operand::kCall: {
        CallFunction(holder_.CallStack(), *operand.call);
        return Number(LastCallResult(), e, code, 12, 48);
      }
      case Operand::kName: {
        long double number = 0;
        if (holder_.ScopeChain().FindNumber(*operand.reference, number)) return number;
        return Number(holder_.ScopeChain().FindValue(*operand.reference), e, code, 11, 21);
      }
    }
    return 0;
  }

  static long double Number(const TResultHandler& value, Evaluation& e, int& code, int stringCode,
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
        AppendLimited(e.strings, value.stringValue);
        e.isString = true;
        code = stringCode;
        return 0;
      default:
        code = otherCode;
        return 0;
    }
  }

  static void First(Evaluation& e, long double v, char n) {
    switch (Level(n)) {
      case 3:
        e.u = v;
        e.mode = 3;
        break;
      case 2:
        e.t = v;
        e.mode = 2;
        break;
      default:
        e.s = v;
        e.a = n;
        e.mode = 1;
        break;
    }
    e.p = n;
  }

  static long double ChainStep(Evaluation& e, long double v, size_t stringsBefore) {
    if (e.p == '=' && e.isString && e.textEqualityAllowed) {
      e.equalityLeft = stringsBefore;
      e.stringEquality = true;
      return e.u;
    }
    return Chain(e.u, e.p, v);
  }

  static void Next(Evaluation& e, long double v, char n, size_t stringsBefore) {
    const int level = Level(n);
    if (e.mode == 1) {
      if (level == 3) {
        e.u = v;
        e.a = e.p;
        e.inProduct = false;
        e.mode = 3;
      } else if (level == 2) {
        e.t = v;
        e.a = e.p;
        e.mode = 2;
      } else {
        e.s = Add(e.s, e.p, v);
      }
    } else if (e.mode == 2) {
      if (level == 3) {
        e.u = v;
        e.m = e.p;
        e.inProduct = true;
        e.mode = 3;
      } else if (level == 2) {
        e.t = Mul(e.t, e.p, v);
      } else {
        e.t = Mul(e.t, e.p, v);
        e.s = Add(e.s, e.a, e.t);
        e.mode = 1;
      }
    } else {
      e.u = ChainStep(e, v, stringsBefore);
      if (level == 2) {
        e.t = e.inProduct ? Mul(e.t, e.m, e.u) : e.u;
        e.mode = 2;
      } else if (level == 1) {
        e.mode = 1;
        if (e.inProduct) {
          e.t = Mul(e.t, e.m, e.u);
          e.s = Add(e.s, e.a, e.t);
        } else {
          e.s = Add(e.s, e.a, e.u);
        }
      }
    }
    e.p = n;
  }

  TFunctionHolder& holder_;
};

}  // namespace

long double TExpressionParser::Evaluate(const Expression& expression) {
  return Evaluator(holder_).Run(expression, Policy::kReport).s;
}

long double TExpressionParser::EvaluateChecked(const Expression& expression, int& code) {
  const Evaluation e = Evaluator(holder_).Run(expression, Policy::kStopAtError);
  code = e.code;
  return e.s;
}

bool TExpressionParser::EvaluateCondition(const Expression& expression) {
  int code = 0;
  const long double value = EvaluateChecked(expression, code);
  return code != 0 ? StringCompare(expression) : IsTrue(value);
}

TResultHandler TExpressionParser::EvaluateAny(const Expression& expression) {
  const Evaluation e = Evaluator(holder_).Run(expression, Policy::kIgnore);
  TResultHandler result;
  if (!e.isString) {
    result.kind = kFloat;
    result.floatValue = static_cast<double>(e.s);
  } else if (e.stringEquality) {
    // The texts on both sides of the '=' are compared.
    result.kind = kBool;
    result.boolValue = e.strings.compare(0, e.equalityLeft, e.strings, e.equalityLeft) == 0;
  } else {
    result.kind = kString;
    result.stringValue = e.strings;
  }
  return result;
}

std::string TExpressionParser::EvaluateText(const Expression& expression) {
  return Evaluator(holder_).Text(expression);
}

bool TExpressionParser::StringCompare(const Expression& expression) {
  const auto form = expression.Comparison(holder_.PlainEvaluation);
  const bool same = EvaluateText(form->left) == EvaluateText(form->right);
  return form->equality ? same : !same;
}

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

bool TExpressionParser::StringCompare(std::string_view text) {
  return StringCompare(Expression(text));
}

}  // namespace kivo
