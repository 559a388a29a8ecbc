#pragma once

#include <string>
#include <string_view>

#include "engine/form_slot.h"

namespace engine {

struct CallSite;
struct ComparisonForm;
struct NumericForm;
struct Reference;
struct TextForm;

// An expression text as a statement holds it, with the forms the evaluations of it need. `plain`
// asks for a form made anew (see FormSlot).
class Expression {
 public:
  explicit Expression(std::string_view text = {});
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  const std::string& text() const { return text_; }

  FormSlot<NumericForm>::Use Numeric(bool plain) const;
  FormSlot<TextForm>::Use Text(bool plain) const;
  FormSlot<ComparisonForm>::Use Comparison(bool plain) const;
  // The text read as a variable reference.
  FormSlot<Reference>::Use AsReference(bool plain) const;
  // The text read as a call the way statements write one (see SplitCall).
  FormSlot<CallSite>::Use AsCall(bool plain) const;

  // The forms compiled evaluation keeps, made on first use.
  const NumericForm& KeptNumeric() const {
    const NumericForm* form = numeric_.kept();
    return form ? *form : KeepNumeric();
  }
  const Reference& KeptReference() const {
    const Reference* form = reference_.kept();
    return form ? *form : KeepReference();
  }

 private:
  const NumericForm& KeepNumeric() const;
  const Reference& KeepReference() const;

  std::string text_;
  FormSlot<NumericForm> numeric_;
  FormSlot<TextForm> textForm_;
  FormSlot<ComparisonForm> comparison_;
  FormSlot<Reference> reference_;
  FormSlot<CallSite> call_;
};

}  // namespace engine
