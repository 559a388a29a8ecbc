/*
 * Holds a program's functions. Each TFunction splits its body into statements, records where each
 * statement starts so that source places can be found, and makes its statement trees and parameter
 * list through FormSlot under the given FormPolicy. TFunctionHolder numbers functions from 1 in
 * order of declaration and maps their lower-cased names to those numbers through a byte trie. A
 * taken name or a full table reports 46, and the function then goes to refused_ so that the
 * returned reference stays valid.
 */
#include "engine/function_holder.h"

#include <cassert>

#include "common/text_ops.h"
#include "engine/messages.h"
#include "engine/parameters.h"
#include "engine/statement.h"
#include "engine/text_split.h"

namespace engine {

TFunction::TFunction() = default;
TFunction::~TFunction() = default;

void TFunction::BuildStatementList() {
  statements = SplitOutside(body, ';', Nesting::kAll);
  // A body without any ';' is one statement; otherwise the text after the last ';' is dropped.
  if (statements.size() > 1) statements.pop_back();
  // Kept trees belong to the old list: an index now names a different text.
  trees_.clear();
  starts_.clear();
  // Each start is one past the previous statement's end, skipping its ';'. A first statement of 3
  // characters puts the second at 4.
  size_t at = 0;
  for (const std::string& statement : statements) {
    starts_.push_back(at);
    at += statement.size() + 1;
  }
}

void TFunction::SetSource(std::vector<SourcePoint> points, const SourceFiles& files) {
  // One point per character of body, so the offsets in starts_ index points_ directly.
  assert(points.size() == body.size());
  points_ = std::move(points);
  files_ = &files;
}

where::Source TFunction::StatementSource(size_t index, std::string_view text) const {
  // Statements added by AppendStatement have no start recorded, so they fall past starts_ and get
  // no source.
  if (index >= starts_.size() || points_.empty() || starts_[index] + text.size() > points_.size()) return {};
  return {text, points_.data() + starts_[index], files_};
}

void TFunction::AppendStatement(std::string statement) {
  statements.push_back(std::move(statement));
}

FormSlot<StatementTree>::Use TFunction::Statement(size_t index, const FormPolicy& forms) {
  // Trees stay where they are while the list grows (RunMain appends main() as it runs).
  if (trees_.size() <= index) trees_.resize(index + 1);
  return trees_[index].Get(forms, [&] { return std::make_unique<StatementTree>(statements[index], forms); });
}

FormSlot<ParameterList>::Use TFunction::Parameters(const FormPolicy& forms) {
  // Params is a public field that can change after a parse; a changed text drops the kept list so
  // that it is parsed again.
  if (parametersText_ != Params) {
    parameters_ = FormSlot<ParameterList>();
    parametersText_ = Params;
  }
  return parameters_.Get(forms, [this] { return std::make_unique<ParameterList>(ParseParameters(Params)); });
}

TFunctionHolder::TFunctionHolder() {
  outer_.name = "outerdeclarations";
}

TFunctionHolder::~TFunctionHolder() = default;

TSearchCharacterTree* TSearchCharacterTree::Child(unsigned char c) const {
  for (const auto& [byte, child] : children) {
    if (byte == c) return child.get();
  }
  return nullptr;
}

TSearchCharacterTree& TSearchCharacterTree::AddChild(unsigned char c) {
  if (TSearchCharacterTree* child = Child(c)) return *child;
  children.emplace_back(c, std::make_unique<TSearchCharacterTree>());
  return *children.back().second;
}

std::int32_t TFunctionHolder::Insert(std::string_view name, std::int32_t number) {
  TSearchCharacterTree* node = &root_;
  for (char c : name) node = &node->AddChild(static_cast<unsigned char>(c));
  // A number already here means the name is taken. Returning it instead of `number` tells Add of
  // the duplicate, and the nodes just walked stay in the trie.
  if (node->number != -1) return node->number;
  node->number = number;
  return number;
}

TFunction& TFunctionHolder::Add(std::unique_ptr<TFunction> function) {
  TFunction& added = *function;
  if (FunctionCount() >= kMaxFunctions) {
    ReportError(46);
    refused_.push_back(std::move(function));
    return added;
  }
  // Numbers start at 1; a node that is only a prefix keeps -1.
  const std::int32_t number = FunctionCount() + 1;
  if (Insert(common::LowerCase(added.name), number) != number) {
    ReportError(46);
    refused_.push_back(std::move(function));
    return added;
  }
  table_.push_back(std::move(function));
  return added;
}

TFunction& TFunctionHolder::AddFunction(std::string_view name, bool isMain, std::string_view parameters,
                                        std::string_view body) {
  auto function = std::make_unique<TFunction>();
  function->kind = isMain ? kMainFunction : kScriptFunction;
  function->name = std::string(name);
  function->Params = std::string(parameters);
  function->body = std::string(body);
  function->BuildStatementList();
  return Add(std::move(function));
}

TFunction& TFunctionHolder::AddLibraryFunction(std::string_view name, std::string_view library) {
  auto function = std::make_unique<TFunction>();
  function->kind = kLibraryFunction;
  function->name = std::string(name);
  function->library = std::string(library);
  return Add(std::move(function));
}

TFunction* TFunctionHolder::FindFunction(std::string_view name) const {
  const TSearchCharacterTree* node = &root_;
  // Bytes are compared as given, while Add stored lower-cased keys, so a name written with
  // capitals finds nothing here.
  for (char c : name) {
    node = node->Child(static_cast<unsigned char>(c));
    if (!node) return nullptr;
  }
  return node->number > 0 ? table_[static_cast<size_t>(node->number - 1)].get() : nullptr;
}

TFunction* TFunctionHolder::FunctionAt(int number) const {
  return number >= 1 && number <= FunctionCount() ? table_[static_cast<size_t>(number - 1)].get() : nullptr;
}

}  // namespace engine
