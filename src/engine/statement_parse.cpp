/*
 * Takes statement text apart one level at a time. Classify chooses a form by prefix tests on the
 * lowercased first 16 characters, in a fixed order. Parser::Parts then splits the trimmed text
 * into the node's expressions and ChildStatement entries. Children are views into the same text
 * and share the same scanner, so the text must outlive the node, and they are parsed only when
 * run. StatementTree owns the text and, when the form policy keeps forms, an IndexedScanner over
 * it.
 */
#include "common/text_ops.h"
#include "engine/large_stack.h"
#include "engine/statement.h"

namespace engine {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view AfterFirstBlank(std::string_view text) {
  const size_t blank = text.find(' ');
  // With no blank the result is empty; for example, "export" alone gives an empty expression.
  return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

// name++ and name-- in a for step become name=name+1 and name=name-1; empty when the step stays.
std::string RewrittenStep(std::string_view step) {
  // Steps containing braces or brackets are left as they are. For example, "count--" becomes
  // "count=count-1", while "i+=1" gives an empty result and stays unchanged.
  if (step.size() < 2 || step.find_first_of("{}()") != std::string_view::npos) return {};
  const std::string_view tail = step.substr(step.size() - 2);
  if (tail != "++" && tail != "--") return {};
  const std::string name(step.substr(0, step.size() - 2));
  return name + "=" + name + tail[0] + "1";
}

class Parser {
 public:
  Parser(StatementNode& node, const TextScanner& scanner) : node_(node), scanner_(scanner) {}

  void Parts(std::string_view trimmed) {
    switch (node_.form) {
      case Form::kFor:
        For(trimmed);
        break;
      case Form::kIf:
      case Form::kIfElse:
        If(trimmed);
        break;
      case Form::kWhile: {
        const auto [inside, rest] = scanner_.FirstGroup(trimmed);
        node_.first = Expression(inside);
        Child(rest);
        break;
      }
      case Form::kDo:
        Do(trimmed);
        break;
      case Form::kSwitch:
        Switch(trimmed);
        break;
      case Form::kReturn:
        // "return" is six characters. A '(' at index 6 is kept as part of the expression;
        // otherwise index 6 is the blank and the expression starts at 7.
        node_.first = Expression(trimmed.substr(trimmed[6] == '(' ? 6 : 7));
        break;
      case Form::kReturnPointer:
      case Form::kExport:
      case Form::kDispose:
        node_.first = Expression(AfterFirstBlank(trimmed));
        break;
      case Form::kBlock:
        // The outer braces are dropped, and each ';'-ended piece found outside all nesting becomes
        // a child.
        for (std::string_view piece :
             scanner_.PiecesBefore(trimmed.substr(1, trimmed.size() - 2), ';', Nesting::kAll))
          Child(piece);
        break;
      case Form::kDeclaration:
        Declaration(trimmed);
        break;
      case Form::kAssignment: {
        // Classify chose kAssignment only because this same search found an '=', so equals is a
        // real position.
        const size_t equals = scanner_.Find(trimmed, '=', Nesting::kParens);
        node_.first = Expression(trimmed.substr(0, equals));
        node_.second = Expression(trimmed.substr(equals + 1));
        break;
      }
      case Form::kCall:
        node_.first = Expression(trimmed);
        break;
      default:
        break;
    }
  }

 private:
  // The returned reference stays valid only until the next emplace_back, so callers use it
  // immediately.
  ChildStatement& Child(std::string_view text) {
    ChildStatement& child = node_.children.emplace_back();
    child.text = text;
    child.scanner = &scanner_;
    return child;
  }

  // Children are pushed as init, step, body, matching the indices Executor::For uses. For example,
  // "for(i=0;i<3;i++)" gives "i=0", "i<3" and "i++". Fewer than three parts marks the header
  // malformed and replaces every part with an empty one.
  void For(std::string_view trimmed) {
    const auto [inside, rest] = scanner_.FirstGroup(trimmed);
    std::vector<std::string_view> parts = scanner_.Split(inside, ';', Nesting::kAll);
    node_.flag = parts.size() < 3;
    if (node_.flag) parts.assign(3, std::string_view());
    node_.first = Expression(parts[1]);
    Child(parts[0]);
    node_.rewrittenStep = RewrittenStep(parts[2]);
    if (node_.rewrittenStep.empty()) {
      Child(parts[2]);
    } else {
      // The rewritten step is a text of its own, outside what the scanner covers.
      Child(node_.rewrittenStep).scanner = &Plain();
    }
    Child(rest);
  }

  void If(std::string_view trimmed) {
    const auto [inside, rest] = scanner_.FirstGroup(trimmed);
    node_.first = Expression(inside);
    // The text after the condition is searched for "else" outside all nesting. What comes before
    // it is the then branch, and what starts four characters after it is the else branch.
    const size_t at = scanner_.Find(rest, "else", Nesting::kAll);
    if (at == std::string_view::npos) {
      Child(rest);
      // An "else" that only an unmatched bracket in the condition kept outside: nothing else runs.
      if (node_.form == Form::kIfElse) Child({});
    } else {
      Child(common::TrimControlView(rest.substr(0, at)));
      Child(common::TrimControlView(rest.substr(at + 4)));
    }
  }

  void Do(std::string_view trimmed) {
    // "do" is skipped and the first "while" outside nesting is found. With no "while", only the
    // body child is made and first stays empty.
    const std::string_view rest = common::TrimControlView(trimmed.substr(2));
    const size_t at = scanner_.Find(rest, "while", Nesting::kAll);
    Child(common::TrimControlView(rest.substr(0, at)));
    if (at == std::string_view::npos) return;
    const std::string_view condition = common::TrimControlView(rest.substr(at + 5));
    // The first and last characters are stripped as the condition's brackets. A condition shorter
    // than two characters leaves first empty.
    if (condition.size() >= 2) node_.first = Expression(condition.substr(1, condition.size() - 2));
  }

  void Switch(std::string_view trimmed) {
    const auto [inside, rest] = scanner_.FirstGroup(trimmed);
    node_.first = Expression(inside);
    const std::string_view list = rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : std::string_view();
    // Each ';'-ended piece inside the braces becomes a case. A piece without ':' is kept but
    // marked not well formed, so the run can report it.
    for (std::string_view piece : scanner_.PiecesBefore(list, ';', Nesting::kAll)) {
      SwitchCase& entry = node_.cases.emplace_back();
      const size_t colon = scanner_.Find(piece, ':', Nesting::kAll);
      entry.wellFormed = colon != std::string_view::npos;
      if (!entry.wellFormed) continue;
      std::string_view value = piece.substr(0, colon);
      // The prefix test is case-sensitive. For example, "case 2: x=1" gives the value "2" and the
      // statement " x=1".
      if (StartsWith(value, "case ")) value.remove_prefix(5);
      entry.value = Expression(value);
      entry.statement.text = piece.substr(colon + 1);
      entry.statement.scanner = &scanner_;
    }
  }

  void Declaration(std::string_view trimmed) {
    std::vector<std::string_view> words;
    // Words are split on blanks outside nesting, with empty words dropped. An "external" first
    // word (any letter case) moves the type one word on. Only the word after the type is the
    // declarator list; for example, "int a=1,b=2" declares a with 1 and b with 2.
    for (std::string_view word : scanner_.Split(trimmed, ' ', Nesting::kAll)) {
      if (!word.empty()) words.push_back(word);
    }
    node_.flag = common::SameTextAscii(words[0], "external");
    const size_t typeAt = node_.flag ? 1 : 0;
    node_.kind = typeAt < words.size() ? TypeWordKind(words[typeAt]) : kNone;
    const std::string_view list = typeAt + 1 < words.size() ? words[typeAt + 1] : std::string_view();
    for (std::string_view text : scanner_.Split(list, ',', Nesting::kAll)) {
      Declarator& declarator = node_.declarators.emplace_back();
      const size_t equals = scanner_.Find(text, '=', Nesting::kAll);
      declarator.initialised = equals != std::string_view::npos;
      declarator.name = Expression(text.substr(0, equals));
      if (declarator.initialised) declarator.initialiser = Expression(text.substr(equals + 1));
    }
  }

  StatementNode& node_;
  const TextScanner& scanner_;
};

}  // namespace

// Test order settles overlaps. "break" and "exit" match any text starting with those letters.
// Declarations are tested before the '=' search, so "int x=1" is a declaration. An if is kIfElse
// when "else" appears anywhere outside nesting. Blocks are tested on the untrimmed text.
Form Classify(std::string_view text, const TextScanner& scanner) {
  const std::string_view trimmed = common::TrimControlView(text);
  // Sixteen characters cover the longest prefix tested, "processmessages", at fifteen.
  const std::string lower = common::LowerCase(trimmed.substr(0, 16));
  if (trimmed.empty()) return Form::kEmpty;
  if (StartsWith(lower, "for(")) return Form::kFor;
  if (StartsWith(lower, "if(")) {
    return scanner.Find(trimmed, "else", Nesting::kAll) == std::string_view::npos ? Form::kIf : Form::kIfElse;
  }
  if (StartsWith(lower, "switch(")) return Form::kSwitch;
  if (StartsWith(lower, "do ") || StartsWith(lower, "do{")) return Form::kDo;
  if (StartsWith(lower, "while(")) return Form::kWhile;
  if (StartsWith(lower, "return ") || StartsWith(lower, "return(")) return Form::kReturn;
  if (StartsWith(lower, "returnptr ")) return Form::kReturnPointer;
  if (StartsWith(lower, "break")) return Form::kBreak;
  if (StartsWith(lower, "exit")) return Form::kExit;
  if (StartsWith(lower, "processmessages")) return Form::kProcessMessages;
  if (StartsWith(text, "{")) return Form::kBlock;
  for (const char* word : {"external ", "int ", "bool ", "string ", "float ", "pointer ", "function "}) {
    if (StartsWith(lower, word)) return Form::kDeclaration;
  }
  if (StartsWith(lower, "export ")) return Form::kExport;
  if (StartsWith(lower, "dispose ")) return Form::kDispose;
  if (scanner.Find(trimmed, '=', Nesting::kParens) != std::string_view::npos) return Form::kAssignment;
  return Form::kCall;
}

std::unique_ptr<StatementNode> ParseStatement(std::string_view text, const TextScanner& scanner) {
  CheckStackSpace();
  auto node = std::make_unique<StatementNode>();
  node->text = text;
  node->form = Classify(text, scanner);
  Parser(*node, scanner).Parts(common::TrimControlView(text));
  return node;
}

// The node views point into text_, the owned copy, so they stay valid for the tree's lifetime. The
// members are declared as text_, index_, root_ because each is built from the one before it.
StatementTree::StatementTree(std::string_view text, const FormPolicy& forms) : text_(text) {
  const TextScanner* scanner = &Plain();
  if (forms.Keeps()) scanner = &index_.emplace(text_);
  root_ = ParseStatement(text_, *scanner);
}

}  // namespace engine
