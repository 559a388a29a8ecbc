#include "engine/call_site.h"

#include "engine/function_holder.h"
#include "engine/parameters.h"
#include "engine/text_split.h"

namespace engine {

CallSite::CallSite(std::string_view calledName, std::string_view argumentText)
    : name(calledName),
      arguments(argumentText),
      fieldCount(CountFields(argumentText)),
      severalFields(CountOutside(argumentText, ',', Nesting::kParensBrackets) > 0) {
  if (argumentText.empty()) return;
  for (const std::string& field : SplitOutside(argumentText, ',', Nesting::kAll)) fields.emplace_back(field);
}

TFunction* CallSite::Resolve(TFunctionHolder& holder) const {
  if (holder.PlainEvaluation) return holder.FindFunction(name);
  if (function_ == nullptr && functionsSeen_ != holder.FunctionCount()) {
    function_ = holder.FindFunction(name);
    functionsSeen_ = holder.FunctionCount();
  }
  return function_;
}

}  // namespace engine
