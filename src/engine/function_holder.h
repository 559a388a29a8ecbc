#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_slot.h"
#include "engine/source_place.h"

namespace engine {

class StatementTree;
struct ParameterList;

inline constexpr int kMaxFunctions = 100000;

enum FunctionKind : std::uint8_t { kMainFunction = 0, kScriptFunction = 1, kLibraryFunction = 2 };

// One function: a script function with its body, or a library function served by a host library.
struct TFunction {
  TFunction();
  ~TFunction();

  FunctionKind kind = kScriptFunction;
  std::string body;
  std::string library;
  std::vector<std::string> statements;
  std::string name;
  // "string filename,int showcode"; empty = no parameters.
  std::string Params;
  // Where a script function's header was written.
  SourcePoint header;
  // Result word, ';', description.
  std::string Doc = "none;Undocumented function.";

  // Statement list built from `body`.
  void BuildStatementList();
  // Where the characters of `body` were written.
  void SetSource(std::vector<SourcePoint> points, const SourceFiles& files);
  // statements[index] as a source of places, when `text` (its tree's copy) has a known origin.
  where::Source StatementSource(size_t index, std::string_view text) const;
  void AppendStatement(std::string statement);
  // The form of statements[index].
  FormSlot<StatementTree>::Use Statement(size_t index, const FormPolicy& forms);
  // `Params` taken apart.
  FormSlot<ParameterList>::Use Parameters(const FormPolicy& forms);

 private:
  std::vector<FormSlot<StatementTree>> trees_;
  std::vector<SourcePoint> points_;  // of `body`; empty when unknown
  std::vector<size_t> starts_;       // where each statement of the list begins in `body`
  const SourceFiles* files_ = nullptr;
  FormSlot<ParameterList> parameters_;
  std::string parametersText_;
};

// One node of the function-name trie. A node has at most 256 children, one per byte value; only
// the present ones are kept, so that a program's few hundred names stay small.
struct TSearchCharacterTree {
  std::vector<std::pair<unsigned char, std::unique_ptr<TSearchCharacterTree>>> children;
  std::int32_t number = -1;

  TSearchCharacterTree* Child(unsigned char c) const;
  TSearchCharacterTree& AddChild(unsigned char c);
};

// The function table of one program: its functions in order of declaration, the trie that finds
// them by name, and `outerdeclarations`, which is in neither.
class TFunctionHolder {
 public:
  TFunctionHolder();
  ~TFunctionHolder();
  TFunctionHolder(const TFunctionHolder&) = delete;
  TFunctionHolder& operator=(const TFunctionHolder&) = delete;

  // Adds a script function (preparation). Reports 46 for a taken name (the entry is still made
  // but stays unreachable) and 46 when the table is full.
  TFunction& AddFunction(std::string_view name, bool isMain, std::string_view parameters,
                         std::string_view body);
  // Adds a library function entry under `name` (lower-cased in the table), same reports.
  TFunction& AddLibraryFunction(std::string_view name, std::string_view library);
  TFunction* FindFunction(std::string_view name) const;
  // Numbers 1..FunctionCount() in order of declaration.
  int FunctionCount() const { return static_cast<int>(table_.size()); }
  TFunction* FunctionAt(int number) const;
  TFunction& OuterDeclarations() { return outer_; }
  // The texts the program was prepared from.
  SourceFiles& Files() { return files_; }

 private:
  std::int32_t Insert(std::string_view name, std::int32_t number);
  TFunction& Add(std::unique_ptr<TFunction> function);

  std::vector<std::unique_ptr<TFunction>> table_;
  std::vector<std::unique_ptr<TFunction>> refused_;  // entries whose name could not be entered
  TSearchCharacterTree root_;
  TFunction outer_;
  SourceFiles files_;
};

}  // namespace engine
