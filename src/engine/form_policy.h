#pragma once

#include <cstdint>

namespace engine {

// How a program evaluates its texts, chosen when the program is made.
enum class Evaluation : std::uint8_t {
  // Each text is taken apart on first use and the form kept, with where its names were found.
  kCompiled,
  // Every text is read anew each time it runs, as the language's rules are written, and nothing is
  // kept: the reference that compiled evaluation must match in everything a script can observe.
  kPlain,
};

// Whether the forms made of a program's texts, and what their lookups found, are kept. Only the
// places that keep forms consult it; evaluation itself takes whatever form they give.
class FormPolicy {
 public:
  explicit FormPolicy(Evaluation evaluation) : keeps_(evaluation == Evaluation::kCompiled) {}

  bool Keeps() const { return keeps_; }

 private:
  bool keeps_;
};

}  // namespace engine
