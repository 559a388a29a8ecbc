#include "engine/expression.h"

#include "engine/expression_forms.h"
#include "engine/text_split.h"

namespace engine {

Expression::Expression(std::string_view text) : text_(text) {}
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

FormSlot<NumericForm>::Use Expression::Numeric(bool plain) const {
  return numeric_.Get(plain, [this] { return MakeNumericForm(text_); });
}

FormSlot<TextForm>::Use Expression::Text(bool plain) const {
  return textForm_.Get(plain, [this] { return MakeTextForm(text_); });
}

FormSlot<ComparisonForm>::Use Expression::Comparison(bool plain) const {
  return comparison_.Get(plain, [this] { return MakeComparisonForm(text_); });
}

FormSlot<Reference>::Use Expression::AsReference(bool plain) const {
  return reference_.Get(plain, [this] { return MakeReference(text_); });
}

// The slot keeps what a compiled use makes: the form outlives the use.
const NumericForm& Expression::KeepNumeric() const {
  return *Numeric(false);
}

const Reference& Expression::KeepReference() const {
  return *AsReference(false);
}

FormSlot<CallSite>::Use Expression::AsCall(bool plain) const {
  return call_.Get(plain, [this] {
    const CallText call = SplitCall(text_);
    return std::make_unique<CallSite>(call.name, call.arguments);
  });
}

}  // namespace engine
