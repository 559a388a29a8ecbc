#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/function_call.h"
#include "engine/function_holder.h"
#include "engine/host.h"
#include "engine/run_context.h"
#include "engine/static_caller.h"
#include "engine/var_handler.h"

namespace engine {

// A Kivo program: its text and the parts that run it.
//
//   TCLineParser program;
//   RegisterStdLibraries(program.StaticCaller());
//   program.StaticCaller().DeclareLibraries();
//   program.Run(text);
//
// Run-time failures (common::Failure) that the engine does not catch reach the caller of Prepare,
// DeclareLibraries, RunResident and a top-level ExecuteStatement, and so does a NestingLimit from
// RunMain: calls nested past the limit end the run. Memory failures reach them as common::Failure. Programs
// run on a large stack of their own, so deep script recursion never exhausts the caller's stack.
class TCLineParser {
 public:
  explicit TCLineParser(Evaluation evaluation = Evaluation::kCompiled);
  ~TCLineParser();
  TCLineParser(const TCLineParser&) = delete;
  TCLineParser& operator=(const TCLineParser&) = delete;

  void SetHost(Host& host);
  // SetHost, and the host's message processing between statements, paced as for windows.
  void ServeHost(Host& host);
  Host& host();

  void SetSource(std::string text) { source_ = std::move(text); }
  // The main text's name in the places of reports ("script" unless set).
  void SetSourceName(std::string name) { sourceName_ = std::move(name); }

  // Rewrites the source once (literals, comments, case and blanks, includes, braces) and cuts it
  // into functions and top-level statements. Pushes the global scope first.
  void Prepare();
  // Stores the text, prepares it and runs it to the end.
  void Run(std::string source);
  // Top-level statements, then main(), in one call that ends.
  void RunMain();
  // Top-level statements and main() as kept calls, so handler texts run later see their variables.
  void RunResident();
  // Removes the innermost scope and frees the innermost call; once per kept call.
  void ReleaseFrame();
  // Releases every kept call, as many times as there are calls.
  void ReleaseFrames();

  void SetProcessMessagesHook(std::function<void()> hook);

  TFunctionHolder& FunctionHolder() { return *functions_; }
  RunContext& Context() { return *run_; }
  TStaticCaller& StaticCaller() { return run_->StaticCaller(); }
  TVarHandlerStack& ScopeChain() { return run_->ScopeChain(); }
  TFunctionCallStack& CallStack() { return run_->CallStack(); }

 private:
  std::string source_;
  std::string sourceName_ = "script";
  std::unique_ptr<TFunctionHolder> functions_;
  std::unique_ptr<RunContext> run_;
};

}  // namespace engine
