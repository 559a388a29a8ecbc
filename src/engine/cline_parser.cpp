#include "engine/cline_parser.h"

#include "engine/call_machinery.h"
#include "engine/call_site.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/preparation.h"
#include "engine/run_time_failure.h"

namespace engine {

TCLineParser::TCLineParser()
    : holder_(std::make_unique<TFunctionHolder>()),
      chain_(std::make_unique<TVarHandlerStack>()),
      calls_(std::make_unique<TFunctionCallStack>(*holder_)),
      caller_(std::make_unique<TStaticCaller>(*holder_)) {
  holder_->Attach(*chain_, *calls_, *caller_);
}

TCLineParser::~TCLineParser() {
  // Compiled forms of deeply nested texts are deep trees: they go on the large stack.
  RunOnLargeStack([this] {
    caller_.reset();
    calls_.reset();
    chain_.reset();
    holder_.reset();
  });
}

void TCLineParser::SetHost(Host& host) {
  holder_->SetHost(host);
}

void TCLineParser::ServeHost(Host& host) {
  SetHost(host);
  SetProcessMessagesHook([&host] { host.ProcessMessages(); });
  holder_->ProcessMessagesEnabled = true;
  holder_->PaceHook(HookPace(kWindowEventInterval));
}
Host& TCLineParser::host() {
  return holder_->host();
}

void TCLineParser::SetProcessMessagesHook(std::function<void()> hook) {
  holder_->SetProcessMessagesHook(std::move(hook));
}

void TCLineParser::Prepare() {
  chain_->Push(holder_->GlobalScope());
  RunOnLargeStack([this] { RunForHost([this] { source_ = PrepareText(source_, *holder_); }); });
}

void TCLineParser::Run(std::string source) {
  source_ = std::move(source);
  Prepare();
  RunMain();
}

void TCLineParser::RunMain() {
  ClearTrace();
  TFunction& outer = holder_->OuterDeclarations();
  outer.AppendStatement("main()");
  RunOnLargeStack([&] { RunForHost([&] { CallResolved(*calls_, &outer, CallSite(outer.name, {})); }); });
}

void TCLineParser::RunResident() {
  ClearTrace();
  RunOnLargeStack([this] {
    RunForHost([this] {
      TFunction& outer = holder_->OuterDeclarations();
      StartKeptCall(*calls_, &outer, outer.name);
      StartKeptCall(*calls_, holder_->FindFunction("main"), "main");
    });
  });
}

void TCLineParser::ReleaseFrame() {
  if (chain_->Depth() == 0) return;
  chain_->Pop();
  TFunctionCall* call = calls_->Innermost();
  if (!call) return;
  // The chain must not keep the scope of the call that goes.
  if (chain_->Innermost() == &call->scope) chain_->Pop();
  calls_->End();
}

void TCLineParser::ReleaseFrames() {
  for (int frames = calls_->Depth(); frames > 0; --frames) ReleaseFrame();
}

}  // namespace engine
