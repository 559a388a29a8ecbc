#include "common/text_ops.h"
#include "engine/large_stack.h"
#include "engine/statement.h"
#include "engine/text_cache.h"
#include "engine/text_split.h"

namespace kivo {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string AfterFirstBlank(std::string_view text) {
  const size_t blank = text.find(' ');
  return blank == std::string_view::npos ? std::string() : std::string(text.substr(blank + 1));
}

// name++ and name-- in a for step become name=name+1 and name=name-1.
std::string RewriteStep(std::string_view step) {
  if (step.size() < 2 || step.find_first_of("{}()") != std::string_view::npos) return std::string(step);
  const std::string_view tail = step.substr(step.size() - 2);
  if (tail != "++" && tail != "--") return std::string(step);
  const std::string name(step.substr(0, step.size() - 2));
  return name + "=" + name + tail[0] + "1";
}

void ParseParts(std::string_view trimmed, StatementNode& node) {
  switch (node.form) {
    case Form::kFor: {
      const Group group = FirstGroup(trimmed);
      std::vector<std::string> parts = SplitOutside(group.inside, ';', Nesting::kAll);
      node.flag = parts.size() < 3;
      if (node.flag) parts.assign(3, std::string());
      node.first = parts[1];
      node.children = {ParseStatement(parts[0]), ParseStatement(RewriteStep(parts[2])),
                       ParseStatement(group.rest)};
      break;
    }
    case Form::kIf:
    case Form::kIfElse: {
      const Group group = FirstGroup(trimmed);
      node.first = group.inside;
      const size_t at = FindOutside(group.rest, "else", Nesting::kAll);
      if (at == std::string::npos) {
        node.children = {ParseStatement(group.rest)};
      } else {
        const std::string_view rest = group.rest;
        node.children = {ParseStatement(common::TrimControl(rest.substr(0, at))),
                         ParseStatement(common::TrimControl(rest.substr(at + 4)))};
      }
      break;
    }
    case Form::kWhile: {
      const Group group = FirstGroup(trimmed);
      node.first = group.inside;
      node.children = {ParseStatement(group.rest)};
      break;
    }
    case Form::kDo: {
      const std::string rest = common::TrimControl(trimmed.substr(2));
      const size_t at = FindOutside(rest, "while", Nesting::kAll);
      node.children = {ParseStatement(common::TrimControl(rest.substr(0, at)))};
      if (at != std::string_view::npos) {
        const std::string condition = common::TrimControl(rest.substr(at + 5));
        if (condition.size() >= 2) node.first = std::string(condition.substr(1, condition.size() - 2));
      }
      break;
    }
    case Form::kSwitch: {
      const Group group = FirstGroup(trimmed);
      node.first = group.inside;
      const std::string_view list = group.rest.size() >= 2
                                        ? std::string_view(group.rest).substr(1, group.rest.size() - 2)
                                        : std::string_view();
      for (const std::string& piece : PiecesBefore(list, ';', Nesting::kAll)) {
        SwitchCase entry;
        const size_t colon = FindOutside(piece, ':', Nesting::kAll);
        entry.wellFormed = colon != std::string::npos;
        if (entry.wellFormed) {
          std::string_view value = std::string_view(piece).substr(0, colon);
          if (StartsWith(value, "case ")) value.remove_prefix(5);
          entry.value = std::string(value);
          entry.statement = ParseStatement(std::string_view(piece).substr(colon + 1));
        }
        node.cases.push_back(std::move(entry));
      }
      break;
    }
    case Form::kReturn:
      node.first = std::string(trimmed.substr(trimmed[6] == '(' ? 6 : 7));
      break;
    case Form::kReturnPointer:
    case Form::kExport:
    case Form::kDispose:
      node.first = AfterFirstBlank(trimmed);
      break;
    case Form::kBlock:
      for (const std::string& piece :
           PiecesBefore(trimmed.substr(1, trimmed.size() - 2), ';', Nesting::kAll)) {
        node.children.push_back(ParseStatement(piece));
      }
      break;
    case Form::kDeclaration: {
      std::vector<std::string> words;
      for (std::string& word : SplitOutside(trimmed, ' ', Nesting::kAll)) {
        if (!word.empty()) words.push_back(std::move(word));
      }
      node.flag = common::SameTextAscii(words[0], "external");
      const size_t typeAt = node.flag ? 1 : 0;
      node.kind = typeAt < words.size() ? TypeWordKind(words[typeAt]) : kNone;
      const std::string list = typeAt + 1 < words.size() ? words[typeAt + 1] : std::string();
      for (const std::string& text : SplitOutside(list, ',', Nesting::kAll)) {
        Declarator declarator;
        const size_t equals = FindOutside(text, '=', Nesting::kAll);
        declarator.initialised = equals != std::string::npos;
        declarator.name = text.substr(0, equals);
        if (declarator.initialised) declarator.initialiser = text.substr(equals + 1);
        node.declarators.push_back(std::move(declarator));
      }
      break;
    }
    case Form::kAssignment: {
      const size_t equals = FindOutside(trimmed, '=', Nesting::kParens);
      node.first = std::string(trimmed.substr(0, equals));
      node.second = std::string(trimmed.substr(equals + 1));
      break;
    }
    case Form::kCall: {
      CallText call = SplitCall(trimmed);
      node.first = std::move(call.name);
      node.second = std::move(call.arguments);
      break;
    }
    default:
      break;
  }
}

StatementRef Make(std::string_view text) {
  CheckStackSpace();
  auto node = std::make_shared<StatementNode>();
  node->text = std::string(text);
  const std::string trimmed = common::TrimControl(text);
  node->form = Classify(text);
  ParseParts(trimmed, *node);
  return node;
}

}  // namespace

Form Classify(std::string_view text) {
  const std::string trimmed = common::TrimControl(text);
  const std::string lower = common::LowerCase(trimmed.substr(0, 16));
  if (trimmed.empty()) return Form::kEmpty;
  if (StartsWith(lower, "for(")) return Form::kFor;
  if (StartsWith(lower, "if(")) {
    return FindOutside(trimmed, "else", Nesting::kAll) == std::string_view::npos ? Form::kIf : Form::kIfElse;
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
  if (FindOutside(trimmed, '=', Nesting::kParens) != std::string_view::npos) return Form::kAssignment;
  return Form::kCall;
}

StatementRef ParseStatement(std::string_view text) {
  static TextCache<StatementNode> cache;
  return cache.Get(text, Make);
}

}  // namespace kivo
