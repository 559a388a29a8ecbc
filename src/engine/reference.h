#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

// A variable reference taken apart once per distinct text: name, subscript texts and what the
// name means when read as a literal.
namespace kivo {

struct Reference {
  std::string upperName;  // empty match key when the name is too long to ever match
  std::uint32_t hash = 0;
  bool matchable = true;
  bool hasBrackets = false;
  std::vector<std::string> subscripts;  // "name[]" gives one empty text, which evaluates to 0

  // Literal reading of the name (true, false, digits); `literalFails` when the conversion throws.
  Kind literalKind = kNone;
  long double literalNumber = 0;
  bool literalBool = false;
  bool literalFails = false;
  std::string literalFailure;
};

// Shared parsed form of `text`; cached by text.
std::shared_ptr<const Reference> ParseReference(std::string_view text);

// Upper-cased name cut to the stored length, and its hash.
std::string StoredName(std::string_view name);
std::uint32_t NameHash(std::string_view storedName);

// The literal reading of `reference` as a result (throws the literal's conversion failure).
TResultHandler LiteralValue(const Reference& reference);

}  // namespace kivo
