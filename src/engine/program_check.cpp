/*
 * Looks for faults in a program before it runs, in two stages. CheckProgram first prepares the
 * text and collects what preparation reports. TextScan then reads the text as written for
 * unbalanced brackets and unclosed strings, and any such finding ends the check, so only those are
 * returned. Otherwise StatementCheck walks every statement of the outer declarations and of each
 * non-library function twice: a first pass gathers declared names and a second checks operands,
 * operators and names against them, so a name declared anywhere counts wherever it is used.
 * Findings come back sorted by file, line and column.
 */
#include "engine/program_check.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "common/text_ops.h"
#include "engine/messages.h"
#include "engine/parameters.h"
#include "engine/statement.h"

namespace engine {
namespace {

// Single characters that act as operators; a name ends at any of them and an expression may not
// end in one.
constexpr std::string_view kOperators = "+-*/=<>!?&|#$%^:";
// Two operator characters that make one operator.
constexpr std::string_view kPairs[] = {"==", "<>", "!=", "<=", ">=", "&&", "||"};
// Operators spelt as words, never taken for variable names; of these only 'set' is allowed at the
// end of an expression.
constexpr std::string_view kWordOperators[] = {"and", "or", "xor", "shl", "shr", "set"};
// Words every expression knows without a declaration.
constexpr std::string_view kLiteralWords[] = {"true", "false"};

// Whether `word` is one of the array's entries, compared as exact text.
template <size_t N>
bool OneOf(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool IsOperator(char c) {
  return kOperators.find(c) != std::string_view::npos;
}

// Characters that end a name in a prepared expression.
bool EndsName(char c) {
  return IsOperator(c) || std::string_view(" ,;()[]{}").find(c) != std::string_view::npos;
}

// Brackets and quotes of the text as written: a quote opens a string anywhere, even in a
// comment, as preparation reads it.
class TextScan {
 public:
  // Reads only the first file's text as written, and appends its findings to the caller's vector.
  TextScan(const SourceFiles& files, std::vector<Finding>& findings) : files_(files), findings_(findings) {}

  // Strings and comments are stepped over so that their brackets are not counted; every other
  // character goes to Bracket. Openers still on the stack at the end are each reported, in the
  // order they were opened.
  void Run() {
    const std::string& text = files_[0].text;
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        i = String(i);
      } else if (text.compare(i, 2, "//") == 0) {
        i = LineComment(i + 2);
      } else if (text.compare(i, 2, "/*") == 0) {
        const size_t end = text.find("*/", i + 2);
        // A block comment that is never closed runs to the end of the text without a finding.
        i = end == std::string::npos ? text.size() : end + 2;
      } else {
        Bracket(c, i);
        ++i;
      }
    }
    for (const auto& [open, at] : open_) Add(at, std::string("'") + open + "' is never closed");
  }

 private:
  // Past the string that opens at `at`.
  size_t String(size_t at) {
    const std::string& text = files_[0].text;
    // A doubled quote stands for a quote inside the string, so "a""b" is one string and the scan
    // steps past both quotes.
    size_t i = at + 1;
    while (i < text.size()) {
      if (text[i] != '"') {
        ++i;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        i += 2;
      } else if (i + 1 < text.size()) {
        return i + 1;
      } else {
        break;
      }
    }
    Add(at, "string is never closed");
    // The brackets after it are inside the string.
    open_.clear();
    return text.size();
  }

  size_t LineComment(size_t from) {
    const std::string& text = files_[0].text;
    for (size_t i = from; i < text.size(); ++i) {
      // A quote inside a line comment still opens a string, which may carry the comment past line
      // ends; the -1 undoes the loop's increment.
      if (text[i] == '"') i = String(i) - 1;
      if (i < text.size() && text[i] == '\r') return i + 1;
      // A comment ends at a CR only: with LF line ends it runs on to the end of the text.
    }
    return text.size();
  }

  void Bracket(char c, size_t at) {
    static constexpr std::string_view kOpen = "({[";
    static constexpr std::string_view kClose = ")}]";
    if (kOpen.find(c) != std::string_view::npos) {
      open_.emplace_back(c, at);
      return;
    }
    const size_t kind = kClose.find(c);
    if (kind == std::string_view::npos) return;
    // Searches from the innermost opener outward for one of the matching kind.
    const auto opener =
        std::find_if(open_.rbegin(), open_.rend(), [&](const auto& o) { return o.first == kOpen[kind]; });
    // A closer with no matching opener leaves the stack as it is.
    if (opener == open_.rend()) {
      Add(at, std::string("'") + c + "' closes nothing");
      return;
    }
    // For "( [ )" the ')' finds '(' below '[' and reports "')' closes '['"; the erase then drops
    // both, so one mismatch gives one finding.
    if (opener != open_.rbegin()) Add(at, std::string("'") + c + "' closes '" + open_.back().first + "'");
    open_.erase(std::prev(opener.base()), open_.end());
  }

  void Add(size_t at, std::string message) {
    // Offsets are in file 0, the only file scanned; the first and last point are the same
    // character.
    const SourcePoint point{0, static_cast<std::uint32_t>(at)};
    findings_.push_back({PlaceOf(files_, point, point), std::move(message)});
  }

  const SourceFiles& files_;
  std::vector<Finding>& findings_;
  std::vector<std::pair<char, size_t>> open_;
};

// The statements of the prepared program, taken apart the way they run.
class StatementCheck {
 public:
  StatementCheck(TFunctionHolder& functions, std::vector<Finding>& findings)
      : functions_(functions), findings_(findings) {}

  // Subscripts are cut off, so "arr[10]" declares arr; names are kept lower-cased, the case the
  // prepared text is folded to.
  void Declare(std::string_view name) {
    const size_t bracket = name.find('[');
    declared_.insert(common::LowerCase(common::TrimControlView(name.substr(0, bracket))));
  }

  // Every statement of `function`; `declare` gathers names, otherwise they are checked.
  void Walk(TFunction& function, bool declare) {
    // The mode stays set for every nested statement reached from here, since Statement, Child,
    // Expression and Add all read it.
    declaring_ = declare;
    for (size_t i = 0; i < function.statements.size(); ++i) {
      const std::string_view text = function.statements[i];
      // Kept per statement so that Add can turn a view into this statement's text back into a
      // source place.
      source_ = function.StatementSource(i, text);
      const auto node = ParseStatement(text, Plain());
      Statement(*node);
    }
  }

 private:
  void Statement(const StatementNode& node) {
    const std::string_view text = common::TrimControlView(node.text);
    switch (node.form) {
      // In the declaring pass only the names are gathered, since Expression and Add return at once
      // then; the checking pass looks at initialisers and subscripts.
      case Form::kDeclaration:
        for (const Declarator& d : node.declarators) {
          if (declaring_) Declare(d.name.text());
          if (d.initialised) Expression(node.text, d.initialiser.text(), true);
          Subscripts(node.text, d.name.text());
        }
        break;
      case Form::kCall:
        Call(node.text, text);
        break;
      case Form::kAssignment:
        Name(node.text, node.first.text());
        Subscripts(node.text, node.first.text());
        Expression(node.text, node.second.text(), true);
        break;
      case Form::kIfElse:
        // An if-else whose first branch is empty is reported, then checked like a plain if.
        if (node.children.size() == 2 && common::TrimControlView(node.children[0].text).empty())
          Add(node.text, "'else' with nothing before it", "else");
        [[fallthrough]];
      case Form::kIf:
      case Form::kWhile:
      case Form::kDo:
      case Form::kFor:
      case Form::kReturn:
        // A for header may be empty, as in an endless loop, so only the other forms need an
        // operand.
        Expression(node.text, node.first.text(), node.form != Form::kFor);
        break;
      case Form::kSwitch:
        Expression(node.text, node.first.text(), true);
        Cases(node);
        break;
      default:
        break;
    }
    // Nested bodies are parsed again and checked in the same mode.
    for (const ChildStatement& child : node.children) Child(child.text);
  }

  void Child(std::string_view text) {
    if (common::TrimControlView(text).empty()) return;
    const auto node = ParseStatement(text, Plain());
    Statement(*node);
  }

  void Cases(const StatementNode& node) {
    for (const SwitchCase& entry : node.cases) {
      // The 'case' word was not split from its value, which the finding takes as a missing blank
      // after it.
      if (entry.value.text().starts_with("case")) {
        Add(node.text, "'case' without its blank", "case");
      } else {
        Expression(node.text, entry.value.text(), true);
      }
      Child(entry.statement.text);
    }
  }

  void Call(std::string_view statement, std::string_view text) {
    // A call statement that is a bare 'else' (alone or followed by a blank, brace or bracket) has
    // no if before it; a name such as "elsewhere" is still checked as a call.
    if (text.starts_with("else") &&
        (text.size() == 4 || std::string_view(" {(").find(text[4]) != std::string_view::npos)) {
      Add(statement, "'else' with nothing before it");
      return;
    }
    Expression(statement, text, false);
  }

  // A variable named as an assignment's target.
  void Name(std::string_view statement, std::string_view target) {
    // The target's subscripts are dropped here; Subscripts checks them.
    const std::string name(common::TrimControlView(target.substr(0, target.find('['))));
    if (!declaring_ && !Known(name)) Add(statement, name + " is declared nowhere", name);
  }

  void Subscripts(std::string_view statement, std::string_view name) {
    const size_t bracket = name.find('[');
    // The text from '[' on, brackets included, is checked as one expression; an empty subscript is
    // not a fault.
    if (bracket != std::string_view::npos) Expression(statement, name.substr(bracket), false);
  }

  // Operands and names of one expression; `needed` when an empty one is a fault.
  void Expression(std::string_view statement, std::string_view text, bool needed) {
    // Nothing is checked while declaring; the checking pass runs only after every name is
    // gathered.
    if (declaring_) return;
    text = common::TrimControlView(text);
    if (text.empty()) {
      if (needed) Add(statement, "empty operand");
      return;
    }
    // An expression ending in an operator gets this one finding and no operand or name check.
    if (IsOperator(text.back()) || EndsWithWordOperator(text)) {
      Add(statement, "statement ends in an operator");
      return;
    }
    Operators(statement, text);
    Names(statement, text);
  }

  static bool EndsWithWordOperator(std::string_view text) {
    for (std::string_view word : kWordOperators) {
      if (word == "set") continue;
      // The word must stand after a blank: "x and" ends in an operator, "band" does not.
      if (text.size() > word.size() && text.ends_with(word) && text[text.size() - word.size() - 1] == ' ')
        return true;
    }
    return false;
  }

  // Two operators in a row with nothing between them; a '-' may follow any operator (0 - x).
  void Operators(std::string_view statement, std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      // A '-' after an operator is a sign, so "a*-b" passes. Pairs such as "<=" are stepped over
      // whole; "a+*b" gives one finding and the scan stops.
      if (!IsOperator(text[i]) || !IsOperator(text[i + 1]) || text[i + 1] == '-') continue;
      const std::string_view pair = text.substr(i, 2);
      if (OneOf(kPairs, pair)) {
        ++i;
        continue;
      }
      Add(statement, "empty operand between '" + std::string(1, text[i]) + "' and '" + text[i + 1] + "'");
      return;
    }
  }

  void Names(std::string_view statement, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      if (EndsName(text[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && !EndsName(text[end])) ++end;
      const std::string name(text.substr(i, end - i));
      // A name followed directly by '(' is checked as a function.
      const bool call = end < text.size() && text[end] == '(';
      Use(statement, name, call);
      i = end;
    }
  }

  void Use(std::string_view statement, const std::string& name, bool call) {
    const char first = name[0];
    // Numbers, including ones that start with a dot, are not names; the name is never empty, since
    // Names only passes runs of at least one character.
    if ((first >= '0' && first <= '9') || first == '.') return;
    if (OneOf(kWordOperators, name) || OneOf(kLiteralWords, name)) return;
    // Members of components exist once the script has made them.
    if (name.find('.') != std::string::npos) return;
    if (call) {
      // A call may also name a declared variable or host name, so both sets count.
      if (!functions_.FindFunction(name) && !declared_.contains(name))
        Add(statement, "call of undeclared function " + name, name);
    } else if (!Known(name)) {
      Add(statement, name + " is declared nowhere", name);
    }
  }

  bool Known(const std::string& name) const {
    // Dotted names count as known here too, as in Use.
    return declared_.contains(name) || functions_.FindFunction(name) || name.find('.') != std::string::npos;
  }

  // A finding at `part` of the statement: at `name` inside it when it is there.
  void Add(std::string_view statement, std::string message, std::string_view name = {}) {
    if (declaring_) return;
    std::string_view part = common::TrimControlView(statement);
    // The finding points at the first occurrence of `name` in the statement, or at the whole
    // trimmed statement when it is not found.
    if (const size_t at = name.empty() ? std::string_view::npos : part.find(name);
        at != std::string_view::npos)
      part = part.substr(at, name.size());
    SourcePlace place;
    const auto begin = reinterpret_cast<std::uintptr_t>(source_.text.data());
    const auto at = reinterpret_cast<std::uintptr_t>(part.data());
    // The place is filled only when the part lies inside the current statement's mapped text,
    // found by address; otherwise the finding has no place.
    if (source_.points && !part.empty() && at >= begin && at + part.size() <= begin + source_.text.size()) {
      const size_t offset = at - begin;
      place = PlaceOf(*source_.files, source_.points[offset], source_.points[offset + part.size() - 1]);
    }
    findings_.push_back({std::move(place), std::move(message)});
  }

  TFunctionHolder& functions_;
  std::vector<Finding>& findings_;
  std::set<std::string> declared_;
  where::Source source_;
  bool declaring_ = false;
};

bool MadeOfOtherText(std::string_view name) {
  // Blanks, operators and separators can't be part of one function name.
  return name.find_first_of(" =+-*/<>,;:[]{}") != std::string_view::npos;
}

// A function name with blanks or operators: text between functions ran into the next header.
void FunctionNames(TFunctionHolder& functions, std::vector<Finding>& findings) {
  for (int number = 1; number <= functions.FunctionCount(); ++number) {
    const TFunction& function = *functions.FunctionAt(number);
    // Library functions are skipped; only names from the script are checked.
    if (function.kind == kLibraryFunction || !MadeOfOtherText(function.name)) continue;
    findings.push_back({PlaceOf(functions.Files(), function.header, function.header),
                        "text between functions: '" + function.name + "' is taken as one function's name"});
  }
}

void SortByPlace(std::vector<Finding>& findings) {
  // Stable, so findings at one place keep the order in which they were found.
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.place.file, a.place.line, a.place.column) <
           std::tie(b.place.file, b.place.line, b.place.column);
  });
}

}  // namespace

std::vector<Finding> CheckProgram(TCLineParser& program, const std::string& text, const std::string& name,
                                  const std::vector<std::string>& hostNames) {
  std::vector<Finding> findings;
  {
    // Errors reported while preparing become findings; the capture ends with this block, before
    // the checks below.
    const ReportCapture capture([&](const ErrorReport& report) {
      findings.push_back({report.place, report.message});
    });
    program.SetSourceName(name);
    program.SetSource(text);
    program.Prepare();
  }
  TFunctionHolder& functions = program.FunctionHolder();
  std::vector<Finding> unbalanced;
  // Scans the file list of the prepared program, of which TextScan reads the first entry.
  TextScan(functions.Files(), unbalanced).Run();
  // What follows from an unbalanced text says nothing more.
  if (!unbalanced.empty()) {
    SortByPlace(unbalanced);
    // Only the bracket and string findings are returned; the findings from preparation are dropped
    // with them.
    return unbalanced;
  }
  FunctionNames(functions, findings);
  StatementCheck statements(functions, findings);
  // Host names, globals that preparation made and every parameter count as declared in all
  // functions.
  for (const std::string& host : hostNames) statements.Declare(host);
  TVarHandler& global = program.Context().GlobalScope();
  for (int i = 1; i <= global.EntryCount(); ++i) statements.Declare(global.EntryAt(i)->name);
  // The outer declarations are walked first, then each script function in number order.
  std::vector<TFunction*> scripts{&functions.OuterDeclarations()};
  for (int number = 1; number <= functions.FunctionCount(); ++number) {
    TFunction* function = functions.FunctionAt(number);
    if (function->kind == kLibraryFunction) continue;
    scripts.push_back(function);
    for (const Parameter& parameter : ParseParameters(function->Params).parameters)
      statements.Declare(parameter.name);
  }
  // Every function's names are gathered before any is checked, so a global declared after a
  // function still counts inside it.
  for (TFunction* function : scripts) statements.Walk(*function, true);
  for (TFunction* function : scripts) statements.Walk(*function, false);
  SortByPlace(findings);
  return findings;
}

}  // namespace engine
