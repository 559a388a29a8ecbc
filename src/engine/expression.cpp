/*
 * Holds an expression's text and makes each parsed form from it only when asked. Each kind of form
 * has its own FormSlot, and the FormPolicy passed in decides whether the slot keeps the form or
 * makes it anew. Every form is built from text_ alone.
 */
#include "engine/expression.h"

#include "engine/expression_forms.h"
#include "engine/text_split.h"

namespace engine {

Expression::Expression(std::string_view text) : text_(text) {}
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

FormSlot<NumericForm>::Use Expression::Numeric(const FormPolicy& forms) const {
  return numeric_.Get(forms, [this] { return MakeNumericForm(text_); });
}

FormSlot<TextForm>::Use Expression::Text(const FormPolicy& forms) const {
  return textForm_.Get(forms, [this] { return MakeTextForm(text_); });
}

FormSlot<ComparisonForm>::Use Expression::Comparison(const FormPolicy& forms) const {
  return comparison_.Get(forms, [this] { return MakeComparisonForm(text_); });
}

FormSlot<Reference>::Use Expression::MakeReferenceUse(const FormPolicy& forms) const {
  return reference_.Get(forms, [this] { return MakeReference(text_); });
}

// Under plain evaluation Compiled gives no form, so CompiledNumeric returns none and callers fall
// back to full evaluation.
const NumericForm* Expression::KeepNumeric(const FormPolicy& forms) const {
  return numeric_.Compiled(forms, [this] { return MakeNumericForm(text_); });
}

FormSlot<CallSite>::Use Expression::AsCall(const FormPolicy& forms) const {
  return call_.Get(forms, [this] {
    // SplitCall cuts the statement text into the name and the argument text, and the CallSite then
    // splits the arguments into fields.
    const CallText call = SplitCall(text_);
    return std::make_unique<CallSite>(call.name, call.arguments);
  });
}

}  // namespace engine
