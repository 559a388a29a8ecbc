#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

// A statement text taken apart once: its form and the parts each execution needs.
namespace kivo {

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
using StatementRef = std::shared_ptr<const StatementNode>;

struct Declarator {
  std::string name;  // with its "[dimensions]"
  std::string initialiser;
  bool initialised = false;
};

struct SwitchCase {
  bool wellFormed = false;  // has its ':'
  std::string value;
  StatementRef statement;
};

struct StatementNode {
  std::string text;  // as given, for the trace
  Form form = Form::kEmpty;
  // Texts whose meaning depends on the form: condition, call name, target, expression ...
  std::string first;
  std::string second;
  bool flag = false;                   // for: malformed header; declaration: external
  Kind kind = kNone;                   // declaration: the type word's kind (kNone = unknown word)
  std::vector<StatementRef> children;  // if/else: then, else; loops: body (+ init, step); block: pieces
  std::vector<Declarator> declarators;
  std::vector<SwitchCase> cases;
};

// The classified form of a statement text; cached by text.
StatementRef ParseStatement(std::string_view text);
// Form of a statement text (prefix rules).
Form Classify(std::string_view text);

// Runs a parsed statement in `call`.
void Execute(TFunctionCall& call, const StatementNode& statement);

}  // namespace kivo
