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

// An expression text as a statement holds it, with the forms the evaluations of it need, kept or
// made anew as the program's FormPolicy says.
class Expression {
 public:
  explicit Expression(std::string_view text = {});
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  const std::string& text() const { return text_; }

  FormSlot<NumericForm>::Use Numeric(const FormPolicy& forms) const;
  FormSlot<TextForm>::Use Text(const FormPolicy& forms) const;
  FormSlot<ComparisonForm>::Use Comparison(const FormPolicy& forms) const;
  // The text read as a variable reference (inline in reference.h).
  FormSlot<Reference>::Use AsReference(const FormPolicy& forms) const;
  // The text read as a call the way statements write one (see SplitCall).
  FormSlot<CallSite>::Use AsCall(const FormPolicy& forms) const;

  // The numeric form compiled evaluation keeps, made on first use; none under plain evaluation.
  const NumericForm* CompiledNumeric(const FormPolicy& forms) const {
    const NumericForm* form = numeric_.kept();
    return form ? form : KeepNumeric(forms);
  }

 private:
  const NumericForm* KeepNumeric(const FormPolicy& forms) const;
  FormSlot<Reference>::Use MakeReferenceUse(const FormPolicy& forms) const;

  std::string text_;
  FormSlot<NumericForm> numeric_;
  FormSlot<TextForm> textForm_;
  FormSlot<ComparisonForm> comparison_;
  FormSlot<Reference> reference_;
  FormSlot<CallSite> call_;
};

}  // namespace engine
