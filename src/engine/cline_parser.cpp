/*
 * Owns a program's function holder and the run context built on it, and drives its phases. Prepare
 * pushes the global scope and rewrites the source into functions. RunMain or RunResident then run
 * the top-level statements and main(), and ReleaseFrame unwinds the calls that RunResident keeps.
 * Every phase that runs script code goes through RunOnLargeStack and RunForHost.
 */
#include "engine/cline_parser.h"

#include "engine/call_machinery.h"
#include "engine/call_site.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/preparation.h"
#include "engine/run_time_failure.h"

namespace engine {

TCLineParser::TCLineParser(Evaluation evaluation)
    : functions_(std::make_unique<TFunctionHolder>()),
      run_(std::make_unique<RunContext>(*functions_, evaluation)) {}

TCLineParser::~TCLineParser() {
  // Compiled forms of deeply nested texts are deep trees: they go on the large stack.
  RunOnLargeStack([this] {
    // The run context refers to the holder, so it is destroyed first.
    run_.reset();
    functions_.reset();
  });
}

void TCLineParser::SetHost(Host& host) {
  run_->SetHost(host);
}

void TCLineParser::ServeHost(Host& host) {
  SetHost(host);
  SetProcessMessagesHook([&host] { host.ProcessMessages(); });
  run_->ProcessMessagesEnabled = true;
  run_->PaceHook(HookPace(kWindowEventInterval));
}

Host& TCLineParser::host() {
  return run_->host();
}

void TCLineParser::SetProcessMessagesHook(std::function<void()> hook) {
  run_->SetProcessMessagesHook(std::move(hook));
}

void TCLineParser::Prepare() {
  run_->ScopeChain().Push(run_->GlobalScope());
  RunOnLargeStack([this] { RunForHost([this] { source_ = PrepareText(source_, sourceName_, *run_); }); });
}

void TCLineParser::Run(std::string source) {
  source_ = std::move(source);
  Prepare();
  RunMain();
}

void TCLineParser::RunMain() {
  ClearTrace();
  TFunction& outer = functions_->OuterDeclarations();
  // Appending a call to main as the last top-level statement makes the single call below run the
  // top-level statements and then main.
  outer.AppendStatement("main()");
  RunOnLargeStack([&] { RunForHost([&] { CallResolved(CallStack(), &outer, CallSite(outer.name, {})); }); });
}

void TCLineParser::RunResident() {
  ClearTrace();
  RunOnLargeStack([this] {
    RunForHost([this] {
      TFunction& outer = functions_->OuterDeclarations();
      StartKeptCall(CallStack(), &outer, outer.name);
      StartKeptCall(CallStack(), functions_->FindFunction("main"), "main");
    });
  });
}

void TCLineParser::ReleaseFrame() {
  TVarHandlerStack& chain = ScopeChain();
  // With no scope on the chain there is nothing to release.
  if (chain.Depth() == 0) return;
  chain.Pop();
  TFunctionCall* call = CallStack().Innermost();
  if (!call) return;
  // The chain must not keep the scope of the call that goes.
  if (chain.Innermost() == &call->scope) chain.Pop();
  CallStack().End();
}

void TCLineParser::ReleaseFrames() {
  // The depth is read once, so the loop runs that many times even though each ReleaseFrame
  // shortens the stack.
  for (int frames = CallStack().Depth(); frames > 0; --frames) ReleaseFrame();
}

}  // namespace engine
