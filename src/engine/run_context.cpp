#include "engine/run_context.h"

#include "engine/statement.h"

namespace engine {

// Members start in declaration order: the chain gets the policy made before it, and the scopes,
// call stack and caller get this context.
RunContext::RunContext(TFunctionHolder& functions, Evaluation evaluation)
    : functions_(functions),
      forms_(evaluation),
      chain_(forms_),
      global_(*this, kGlobalScopeCapacity),
      calls_(*this),
      caller_(*this),
      handlers_(std::make_unique<TextCache<StatementTree>>()) {}

RunContext::~RunContext() = default;

std::shared_ptr<const StatementTree> RunContext::HandlerStatement(std::string_view text) {
  const auto make = [this](std::string_view source) {
    return std::make_shared<const StatementTree>(source, forms_);
  };
  // Without kept forms each call builds a new tree; otherwise one tree per text is shared from the
  // cache.
  if (!forms_.Keeps()) return make(text);
  return handlers_->Get(text, make);
}

}  // namespace engine
