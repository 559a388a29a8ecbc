#pragma once

#include <memory>
#include <utility>

#include "engine/form_policy.h"

// A form made from a text: what the text means, taken apart. Compiled evaluation makes it on first
// use and keeps it; plain evaluation makes it anew for every use.
namespace engine {

template <typename Form>
class FormSlot {
 public:
  // The form for one use; it owns a form made for this use alone.
  class Use {
   public:
    explicit Use(const Form* kept) : form_(kept) {}
    explicit Use(std::unique_ptr<const Form> made) : owned_(std::move(made)), form_(owned_.get()) {}

    const Form& operator*() const { return *form_; }
    const Form* operator->() const { return form_; }

   private:
    std::unique_ptr<const Form> owned_;
    const Form* form_;
  };

  // `make` gives a std::unique_ptr to a new form; it must not use this slot.
  template <typename Make>
  Use Get(const FormPolicy& forms, Make&& make) const {
    if (!forms.Keeps()) return Use(std::unique_ptr<const Form>(make()));
    if (!kept_) kept_ = make();
    return Use(kept_.get());
  }

  // The kept form, made on first use; none where the policy keeps no forms.
  template <typename Make>
  const Form* Compiled(const FormPolicy& forms, Make&& make) const {
    if (!forms.Keeps()) return nullptr;
    if (!kept_) kept_ = make();
    return kept_.get();
  }

  // The form kept so far; none before its first compiled use, and always none under plain evaluation.
  const Form* kept() const { return kept_.get(); }

 private:
  mutable std::unique_ptr<const Form> kept_;
};

}  // namespace engine
