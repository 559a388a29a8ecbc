#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression.h"
#include "engine/form_slot.h"
#include "engine/text_scan.h"
#include "engine/value.h"

// A statement text taken apart: its form and the parts each execution needs. Statements inside
// it are taken apart when they run.
namespace engine {

class TFunctionCall;

enum class Form {
  kEmpty,
  kFor,
  kIf,
  kIfElse,
  kSwitch,
  kDo,
  kWhile,
  kReturn,
  kReturnPointer,
  kBreak,
  kExit,
  kProcessMessages,
  kBlock,
  kDeclaration,
  kExport,
  kDispose,
  kAssignment,
  kCall,
};

struct StatementNode;

// A statement inside another: its text (inside the outer statement's text, or the node's own
// rewritten step) and the scanner that takes it apart.
struct ChildStatement {
  std::string_view text;
  const TextScanner* scanner = nullptr;
  FormSlot<StatementNode> node;
};

struct Declarator {
  Expression name;  // with its "[dimensions]"
  Expression initialiser;
  bool initialised = false;
};

struct SwitchCase {
  bool wellFormed = false;  // has its ':'
  Expression value;
  ChildStatement statement;
};

struct StatementNode {
  std::string_view text;  // as given, for the trace
  Form form = Form::kEmpty;
  // Condition, switch value, assignment target, returned expression, named variable, or the
  // whole call.
  Expression first;
  Expression second;  // assignment source
  bool flag = false;  // for: malformed header; declaration: external
  Kind kind = kNone;  // declaration: the type word's kind (kNone = unknown word)
  std::vector<ChildStatement>
      children;  // if/else: then, else; for: init, step, body; loops: body; block: pieces
  std::vector<Declarator> declarators;
  std::vector<SwitchCase> cases;
  std::string rewrittenStep;  // for: "name=name+1" in place of "name++"
};

// One level of `text` taken apart; `scanner` must cover `text`.
std::unique_ptr<StatementNode> ParseStatement(std::string_view text, const TextScanner& scanner);
// Form of a statement text (prefix rules).
Form Classify(std::string_view text, const TextScanner& scanner = Plain());

// A statement text as a function or a host runs it: it owns the text and its form. A kept form is
// taken apart again and again as its inner statements run, so compiled evaluation indexes the text;
// plain evaluation reads it.
class StatementTree {
 public:
  StatementTree(std::string_view text, const FormPolicy& forms);
  StatementTree(const StatementTree&) = delete;
  StatementTree& operator=(const StatementTree&) = delete;

  const StatementNode& Root() const { return *root_; }
  std::string_view Text() const { return text_; }

 private:
  std::string text_;
  std::optional<IndexedScanner> index_;
  std::unique_ptr<StatementNode> root_;
};

// Runs a statement in `call`.
void Execute(TFunctionCall& call, const StatementNode& statement);

}  // namespace engine
