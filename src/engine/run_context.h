#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_policy.h"
#include "engine/function_call.h"
#include "engine/hook_pace.h"
#include "engine/host.h"
#include "engine/static_caller.h"
#include "engine/text_cache.h"
#include "engine/var_handler.h"

namespace engine {

class StatementTree;
class TFunctionHolder;

// What a program's run works with: the global scope, the scope chain and the call stack, the
// libraries, the host, the hook that processes messages between statements and the flags that
// steer the run. The program object owns it; evaluators, statements and library routines reach
// the run through it, and the functions through Functions().
class RunContext {
 public:
  RunContext(TFunctionHolder& functions, Evaluation evaluation);
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // Set by a library or the host to stop the program for good.
  bool Halted = false;
  // The message-processing hook is only called between statements while this is set.
  bool ProcessMessagesEnabled = false;
  // Filled by the export statement; read by hosts only.
  std::vector<std::string> ExportNames;
  std::vector<std::string> ExportValues;

  TFunctionHolder& Functions() { return functions_; }
  const FormPolicy& Forms() const { return forms_; }
  TVarHandler& GlobalScope() { return global_; }
  TVarHandlerStack& ScopeChain() { return chain_; }
  TFunctionCallStack& CallStack() { return calls_; }
  TStaticCaller& StaticCaller() { return caller_; }

  // Dialogs and the screen, for call routines. A SilentHost until the program gets a host.
  Host& host() { return *host_; }
  void SetHost(Host& host) { host_ = &host; }

  void SetProcessMessagesHook(std::function<void()> hook) { hook_ = std::move(hook); }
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

  // The form of a handler text that hosts run with ExecuteStatement, kept as the policy says.
  std::shared_ptr<const StatementTree> HandlerStatement(std::string_view text);

 private:
  TFunctionHolder& functions_;
  const FormPolicy forms_;
  TVarHandlerStack chain_;
  TVarHandler global_;
  TFunctionCallStack calls_;
  TStaticCaller caller_;
  SilentHost silentHost_;
  Host* host_ = &silentHost_;
  std::function<void()> hook_;
  HookPace pace_;
  std::unique_ptr<TextCache<StatementTree>> handlers_;
};

}  // namespace engine
