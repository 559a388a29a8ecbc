#pragma once

#include <memory>
#include <utility>

// A form made from a text: what the text means, taken apart. Compiled evaluation makes it on first
// use and keeps it; plain evaluation, the reference that compiled evaluation must match, makes it
// anew for every use, as the language's rules read the text every time.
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

  // The form compiled evaluation keeps; none before its first use.
  const Form* kept() const { return kept_.get(); }

  // `make` gives a std::unique_ptr to a new form; it must not use this slot.
  template <typename Make>
  Use Get(bool plain, Make&& make) const {
    if (plain) return Use(std::unique_ptr<const Form>(make()));
    if (!kept_) kept_ = make();
    return Use(kept_.get());
  }

 private:
  mutable std::unique_ptr<const Form> kept_;
};

}  // namespace engine
