#include "engine/expression_parser.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/failure.h"
#include "engine/conversions.h"
#include "engine/function_call.h"
#include "engine/function_holder.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/reference.h"
#include "engine/text_cache.h"
#include "engine/text_split.h"

namespace kivo {
namespace {

// The or operator's private code: scripts never write this byte.
constexpr char kOr = '\x02';

void AppendLimited(std::string& out, std::string_view text) {
  CheckTextSize(out.size() + text.size());
  out += text;
}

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
    case kOr:
    case '#':
    case '$':
    case '%':
    case '^':
      return true;
    default:
      return false;
  }
}

int Level(char op) {
  if (op == '+' || op == '-') return 1;
  if (op == '*' || op == '/') return 2;
  return 3;
}

// One operand as the text classifies it.
struct Operand {
  enum Type { kEmpty, kParenthesised, kCall, kNumber, kName } type = kEmpty;
  std::string text;       // inner expression, function name or variable reference
  std::string arguments;  // of a call
  std::shared_ptr<const Reference> reference;
  long double number = 0;
  std::string numberFailure;  // set when the number text does not convert
  char following = '+';
};

Operand Classify(std::string_view text) {
  Operand operand;
  const size_t open = text.find('(');
  if (text.empty()) {
    operand.type = Operand::kEmpty;
  } else if (open == 0) {
    operand.type = Operand::kParenthesised;
    const size_t close = text.rfind(')');
    operand.text = std::string(close == std::string_view::npos || close == 0 ? text.substr(1)
                                                                             : text.substr(1, close - 1));
  } else if (open != std::string_view::npos) {
    operand.type = Operand::kCall;
    operand.text = std::string(text.substr(0, open));
    const size_t close = text.rfind(')');
    operand.arguments = std::string(close == std::string_view::npos || close < open
                                        ? text.substr(open + 1)
                                        : text.substr(open + 1, close - open - 1));
  } else if (IsNumberText(text)) {
    operand.type = Operand::kNumber;
    try {
      operand.number = TextToFloat(text);
    } catch (const common::Failure& failure) {
      operand.numberFailure = failure.what();
    }
  } else {
    operand.type = Operand::kName;
    operand.text = std::string(text);
    operand.reference = ParseReference(text);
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
      {"and", '&'}, {"or", kOr}, {"xor", '#'}, {"shl", '$'}, {"shr", '%'}};
  for (const auto& [word, code] : kWords) {
    const size_t length = std::char_traits<char>::length(word);
    size_t from = 1;
    while (true) {
      const size_t at = text.find(word, from);
      if (at == std::string::npos || at + length >= text.size()) break;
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
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
  }
  return packed;
}

size_t FindOperator(std::string_view text) {
  int depth = 0;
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
  if (at == std::string_view::npos) {
    operand = Classify(rest);
    operand.following = '+';
    rest = {};
  } else {
    operand = Classify(rest.substr(0, at));
    operand.following = rest[at];
    rest.remove_prefix(at + 1);
  }
  return operand;
}

struct NumericForm {
  std::vector<Operand> operands;
};

std::shared_ptr<const NumericForm> MakeNumericForm(std::string_view source) {
  auto form = std::make_shared<NumericForm>();
  const std::string text = MapOperators(source);
  std::string_view rest = text;
  form->operands.push_back(SplitOperand(rest));
  const size_t more = CountOperators(rest) + 1;
  for (size_t i = 0; i < more; ++i) form->operands.push_back(SplitOperand(rest));
  return form;
}

std::shared_ptr<const NumericForm> NumericFormOf(std::string_view text) {
  static TextCache<NumericForm> cache;
  return cache.Get(text, MakeNumericForm);
}

struct TextForm {
  std::vector<Operand> parts;
};

std::shared_ptr<const TextForm> TextFormOf(std::string_view text) {
  static TextCache<TextForm> cache;
  return cache.Get(text, [](std::string_view source) {
    auto form = std::make_shared<TextForm>();
    for (const std::string& part : SplitOutside(source, '+', Nesting::kParensBrackets)) {
      form->parts.push_back(Classify(part));
    }
    return form;
  });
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
  if (base < 0 && exponent != std::nearbyintl(exponent))
    throw common::Failure("Invalid floating point operation");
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
    case kOr:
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

  Evaluation Run(std::string_view text, Policy policy) {
    CheckStackSpace();
    const std::shared_ptr<const NumericForm> form = NumericFormOf(text);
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

  std::string Text(std::string_view text) {
    const std::shared_ptr<const TextForm> form = TextFormOf(text);
    std::string out;
    for (const Operand& part : form->parts) {
      if (part.type == Operand::kCall) {
        CallFunction(holder_.CallStack(), part.text, part.arguments);
        AppendText(out, LastCallResult());
      } else if (part.type == Operand::kName) {
        const TResultHandler value = holder_.ScopeChain().FindValue(*part.reference, part.text);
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
        AppendLimited(out, FloatToText(value.floatValue));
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
        return TExpressionParser(holder_).Evaluate(operand.text);
      case Operand::kNumber:
        if (!operand.numberFailure.empty()) throw common::Failure(operand.numberFailure);
        return operand.number;
      case Operand::kCall: {
        CallFunction(holder_.CallStack(), operand.text, operand.arguments);
        return Number(LastCallResult(), e, code, 12, 48);
      }
      case Operand::kName:
        return Number(holder_.ScopeChain().FindValue(*operand.reference, operand.text), e, code, 11, 21);
    }
    return 0;
  }

  static long double Number(const TResultHandler& value, Evaluation& e, int& code, int stringCode,
                            int otherCode) {
    switch (value.kind) {
      case kFloat:
        return value.floatValue;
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

long double TExpressionParser::Evaluate(std::string_view text) {
  return Evaluator(holder_).Run(text, Policy::kReport).s;
}

long double TExpressionParser::EvaluateChecked(std::string_view text, int& code) {
  const Evaluation e = Evaluator(holder_).Run(text, Policy::kStopAtError);
  code = e.code;
  return e.s;
}

bool TExpressionParser::EvaluateCondition(std::string_view text) {
  int code = 0;
  const long double value = EvaluateChecked(text, code);
  return code != 0 ? StringCompare(text) : IsTrue(value);
}

TResultHandler TExpressionParser::EvaluateAny(std::string_view text) {
  const Evaluation e = Evaluator(holder_).Run(text, Policy::kIgnore);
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

std::string TExpressionParser::EvaluateText(std::string_view text) {
  return Evaluator(holder_).Text(text);
}

bool TExpressionParser::StringCompare(std::string_view source) {
  std::string text = ReplaceAll(source, "==", "=");
  text = ReplaceAll(text, "!=", "!");
  text = ReplaceAll(text, "<>", "!");
  const bool equality = text.find('=') != std::string::npos;
  const std::vector<std::string> sides = SplitOutside(text, equality ? '=' : '!', Nesting::kAll);
  const std::string& left = sides[0];
  const std::string& right = sides.size() > 1 ? sides[1] : sides[0];
  const bool same = EvaluateText(left) == EvaluateText(right);
  return equality ? same : !same;
}

}  // namespace kivo
