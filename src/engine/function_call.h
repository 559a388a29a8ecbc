#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "engine/var_handler.h"

namespace engine {

class RunContext;
struct CallSite;
struct TFunction;

inline constexpr int kMaxCalls = 10000;

// One active call with its own scope.
class TFunctionCall {
 public:
  TFunctionCall(RunContext& context, std::string_view calledName);
  // Makes an ended call's frame the frame of a new call.
  void Reopen(std::string_view calledName);

  TResultHandler result;
  bool breakFlag = false;
  bool exitFlag = false;
  TVarHandler scope;
  std::string name;
  TFunction* function = nullptr;
  RunContext& run;
};

// The active calls, outermost first.
class TFunctionCallStack {
 public:
  explicit TFunctionCallStack(RunContext& run) : run_(run) {}
  ~TFunctionCallStack();

  int Depth() const { return static_cast<int>(calls_.size()); }
  TFunctionCall* Innermost() const { return calls_.empty() ? nullptr : calls_.back().get(); }
  RunContext& Context() { return run_; }

  // Used by the call machinery.
  TFunctionCall& Begin(std::string_view name);
  void End();

 private:
  RunContext& run_;
  std::vector<std::unique_ptr<TFunctionCall>> calls_;
  // Frames of ended calls, their scopes renewed, kept for the calls that follow.
  std::vector<std::unique_ptr<TFunctionCall>> spare_;
};

// The innermost active call, or none.
TFunctionCall* CurrentCall(TFunctionCallStack& calls);

// Makes one call and leaves its result in LastCallResult(). Run-time failures inside end the call;
// a NestingLimit (a call past kMaxCalls) ends the whole run and reaches the host.
void CallFunction(TFunctionCallStack& calls, std::string_view name, std::string_view arguments);
void CallFunction(TFunctionCallStack& calls, const CallSite& site);

// The result of the latest completed call; process-wide.
TResultHandler& LastCallResult();

// Runs one statement text in the context of `call` (handler texts, parsefunction). Run-time
// failures are not caught here: they end the innermost function call, or reach a host that runs
// this at its own top level.
void ExecuteStatement(TFunctionCall& call, std::string_view text);

}  // namespace engine
