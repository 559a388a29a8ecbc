#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_slot.h"
#include "engine/hook_pace.h"
#include "engine/host.h"
#include "engine/text_cache.h"
#include "engine/value.h"
#include "engine/var_handler.h"

namespace engine {

class TFunctionCallStack;
class TStaticCaller;
class StatementTree;
struct ParameterList;

inline constexpr int kMaxFunctions = 100000;

enum FunctionKind : std::uint8_t { kMainFunction = 0, kScriptFunction = 1, kLibraryFunction = 2 };

// One function: a script function with its body, or a library function served by a host library.
struct TFunction {
  TFunction();
  ~TFunction();

  FunctionKind kind = kScriptFunction;
  Kind resultKind = kNone;
  std::string body;
  std::string library;
  std::vector<std::string> statements;
  std::string name;
  // "string filename,int showcode"; empty = no parameters.
  std::string Params;
  // Result word, ';', description.
  std::string Doc = "none;Undocumented function.";

  // Statement list built from `body`.
  void BuildStatementList();
  void AppendStatement(std::string statement);
  // The compiled form of statements[index], made on first use.
  const StatementTree& Statement(size_t index);
  // `Params` taken apart (see FormSlot for `plain`).
  FormSlot<ParameterList>::Use Parameters(bool plain);

 private:
  std::vector<std::unique_ptr<StatementTree>> trees_;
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

// The function table of one program, its flags and its global scope.
class TFunctionHolder {
 public:
  TFunctionHolder();
  ~TFunctionHolder();
  TFunctionHolder(const TFunctionHolder&) = delete;
  TFunctionHolder& operator=(const TFunctionHolder&) = delete;

  // Set by a library to stop the program for good.
  bool Halted = false;
  // The message-processing hook is only called between statements while this is set.
  bool ProcessMessagesEnabled = false;
  // Evaluates every text anew each time it runs, keeping no compiled form: the reference that
  // compiled evaluation, the default, must match in everything a script can observe.
  bool PlainEvaluation = false;
  // Filled by the export statement; read by hosts only.
  std::vector<std::string> ExportNames;
  std::vector<std::string> ExportValues;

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

  void SetProcessMessagesHook(std::function<void()> hook);
  bool HookInstalled() const { return static_cast<bool>(hook_); }
  // Between statements the hook runs at most once an interval; zero runs it every time.
  void PaceHook(HookPace pace) { pace_ = pace; }
  // Calls the hook when it is installed, enabled and due.
  void CallHook() {
    if (hook_ && ProcessMessagesEnabled && pace_.Due()) hook_();
  }
  // Calls the hook when it is installed, enabled or not.
  void CallHookAlways() {
    if (hook_) hook_();
  }

  // The compiled form of a handler text that hosts run with ExecuteStatement.
  std::shared_ptr<const StatementTree> HandlerStatement(std::string_view text);

  TVarHandler& GlobalScope() { return *global_; }
  TVarHandlerStack& ScopeChain() { return *chain_; }
  TFunctionCallStack& CallStack() { return *calls_; }
  TStaticCaller& StaticCaller() { return *caller_; }

  // Dialogs and the screen, for call routines. A SilentHost until the program gets a host.
  Host& host() { return *host_; }
  void SetHost(Host& host) { host_ = &host; }

  // Wiring done by the program object that owns all parts.
  void Attach(TVarHandlerStack& chain, TFunctionCallStack& calls, TStaticCaller& caller);

 private:
  std::int32_t Insert(std::string_view name, std::int32_t number);
  TFunction& Add(std::unique_ptr<TFunction> function);

  std::vector<std::unique_ptr<TFunction>> table_;
  std::vector<std::unique_ptr<TFunction>> refused_;  // entries whose name could not be entered
  TSearchCharacterTree root_;
  TFunction outer_;
  std::function<void()> hook_;
  HookPace pace_;
  std::unique_ptr<TextCache<StatementTree>> handlers_;
  SilentHost silentHost_;
  Host* host_ = &silentHost_;
  std::unique_ptr<TVarHandler> global_;
  TVarHandlerStack* chain_ = nullptr;
  TFunctionCallStack* calls_ = nullptr;
  TStaticCaller* caller_ = nullptr;
};

}  // namespace engine
