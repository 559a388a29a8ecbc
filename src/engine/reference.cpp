/*
 * Builds a Reference from a name's text: the name without subscripts, upper-cased and hashed for
 * lookup, its subscripts as expressions, and what the name means when read as a literal.
 * Conversion failures are stored rather than thrown, and LiteralValue throws them when the literal
 * is used.
 */
#include "engine/reference.h"

#include "common/failure.h"
#include "common/text_ops.h"
#include "engine/conversions.h"
#include "engine/text_split.h"
#include "engine/var_handler.h"

namespace engine {
namespace {

void ReadLiteral(std::string_view name, Reference& reference) {
  // Each test runs in turn, so a later test that matches replaces the kind an earlier one set.
  try {
    if (name == "true" || name == "false") {
      reference.literalKind = kBool;
      reference.literalBool = name == "true";
    }
    if (common::IsDigitText(name)) {
      reference.literalKind = kInt;
      reference.literalNumber = TextToInt(name);
    }
    if (IsNumberText(name)) {
      reference.literalKind = kFloat;
      reference.literalNumber = TextToFloat(name);
    }
  } catch (const common::Failure& failure) {
    reference.literalFails = true;
    reference.literalFailure = failure.what();
  }
}

}  // namespace

std::unique_ptr<Reference> MakeReference(std::string_view text) {
  auto reference = std::make_unique<Reference>();
  std::string_view name = text;
  const size_t open = text.find('[');
  if (open != std::string_view::npos) {
    name = text.substr(0, open);
    reference->hasBrackets = true;
    // Subscripts are split at commas outside nested parentheses and brackets, so "a[1,f(2,3)]"
    // gives "1" and "f(2,3)".
    for (const std::string& subscript :
         SplitOutside(BetweenFirstAndLast(text, '['), ',', Nesting::kParensBrackets))
      reference->subscripts.emplace_back(subscript);
  }
  // The hash covers the whole upper-cased name, while StoredName cuts to kMaxNameLength; a longer
  // name is marked unmatchable instead.
  reference->matchable = name.size() <= kMaxNameLength;
  reference->upperName = common::UpperCase(name);
  reference->hash = NameHash(reference->upperName);
  ReadLiteral(name, *reference);
  return reference;
}

std::string StoredName(std::string_view name) {
  return common::UpperCase(name.substr(0, kMaxNameLength));
}

std::uint32_t NameHash(std::string_view storedName) {
  std::uint32_t hash = 2166136261u;
  // 32-bit FNV-1a over the bytes of the stored name.
  for (char c : storedName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

TResultHandler LiteralValue(const Reference& reference) {
  if (reference.literalFails) throw common::Failure(reference.literalFailure);
  TResultHandler value;
  value.kind = reference.literalKind;
  value.boolValue = reference.literalBool;
  // The int reading is narrowed to 32 bits.
  if (reference.literalKind == kInt) value.intValue = static_cast<std::int32_t>(reference.literalNumber);
  if (reference.literalKind == kFloat) value.floatValue = static_cast<double>(reference.literalNumber);
  return value;
}

}  // namespace engine
