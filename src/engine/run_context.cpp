#include "engine/run_context.h"

#include "engine/statement.h"

namespace engine {

RunContext::RunContext(TFunctionHolder& functions)
    : functions_(functions),
      global_(*this, kGlobalScopeCapacity),
      calls_(*this),
      caller_(*this),
      handlers_(std::make_unique<TextCache<StatementTree>>()) {}

RunContext::~RunContext() = default;

std::shared_ptr<const StatementTree> RunContext::HandlerStatement(std::string_view text) {
  return handlers_->Get(
      text, [](std::string_view source) { return std::make_shared<const StatementTree>(source); });
}

}  // namespace engine
