#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/expression.h"
#include "engine/value.h"

// A variable reference taken apart: name, subscripts and what the name means read as a literal.
namespace engine {

class TVarHandler;
class TVarHandlerStack;

// Where a name was last found on a scope chain, remembered by compiled evaluation until a name
// may mean another entry (see BindingsChanged).
struct Binding {
  std::uint64_t epoch = 0;  // 0: nothing remembered
  const TVarHandlerStack* chain = nullptr;
  TVarHandler* scope = nullptr;  // none: no scope holds the name
  int entry = -1;
  bool innermost = false;  // the scope is the innermost one
  // Whether no other entry of the scope has the name; worked out by the first store that asks.
  enum class Sole : std::uint8_t { kUnknown, kYes, kNo } sole = Sole::kUnknown;
  // Where a name without subscripts reads the found entry, a float, int or bool variable whose live
  // cell holds its own kind: that cell, read and written in place while the binding holds.
  void* numberCell = nullptr;
  Kind numberKind = kNone;
};

struct Reference {
  std::string upperName;  // the whole name upper-cased; it never matches when too long (`matchable`)
  std::uint32_t hash = 0;
  bool matchable = true;
  bool hasBrackets = false;
  std::vector<Expression> subscripts;  // "name[]" gives one empty text, which evaluates to 0

  // Literal reading of the name (true, false, digits); `literalFails` when the conversion throws.
  Kind literalKind = kNone;
  long double literalNumber = 0;
  bool literalBool = false;
  bool literalFails = false;
  std::string literalFailure;

  mutable Binding binding;
};

std::unique_ptr<Reference> MakeReference(std::string_view text);

// Upper-cased name cut to the stored length, and its hash.
std::string StoredName(std::string_view name);
std::uint32_t NameHash(std::string_view storedName);

// The literal reading of `reference` as a result (throws the literal's conversion failure).
TResultHandler LiteralValue(const Reference& reference);

// Every assignment reads its target so: a kept form is taken without a call.
inline FormSlot<Reference>::Use Expression::AsReference(const FormPolicy& forms) const {
  const Reference* kept = reference_.kept();
  return kept ? FormSlot<Reference>::Use(kept) : MakeReferenceUse(forms);
}

}  // namespace engine
