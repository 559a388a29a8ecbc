/*
 * Builds a call's description once, from its name and its argument text cut into fields. Resolve
 * then finds the function the name stands for, and keeps the result when the program's FormPolicy
 * keeps forms.
 */
#include "engine/call_site.h"

#include "engine/function_holder.h"
#include "engine/parameters.h"
#include "engine/run_context.h"
#include "engine/text_split.h"

namespace engine {

CallSite::CallSite(std::string_view calledName, std::string_view argumentText)
    : name(calledName),
      fieldCount(CountFields(argumentText)),
      severalFields(CountOutside(argumentText, ',', Nesting::kParensBrackets) > 0) {
  // Empty argument text leaves no fields at all, rather than one empty field.
  if (argumentText.empty()) return;
  for (const std::string& field : SplitOutside(argumentText, ',', Nesting::kAll)) fields.emplace_back(field);
}

TFunction* CallSite::Resolve(RunContext& run) const {
  TFunctionHolder& functions = run.Functions();
  // Under plain evaluation nothing is kept, so every call searches the holder again.
  if (!run.Forms().Keeps()) return functions.FindFunction(name);
  // functionsSeen_ starts at -1, so the first call always searches. After a miss at a function
  // count of 5, no new search happens until the count is no longer 5.
  if (function_ == nullptr && functionsSeen_ != functions.FunctionCount()) {
    function_ = functions.FindFunction(name);
    functionsSeen_ = functions.FunctionCount();
  }
  return function_;
}

}  // namespace engine
