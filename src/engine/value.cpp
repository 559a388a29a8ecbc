/*
 * Maps between value kinds, their array kinds and their type words, and reads and writes cells
 * through CellRef. Every CellRef read and write here goes through WithLiveCell, which switches on
 * the cell's type and hands the typed cell to a generic lambda. The As* overloads then convert the
 * value to or from the cell's C++ type, so a cell of one type takes and gives values of the
 * others. Text given to WriteText is checked against the text size limit first.
 */
#include "engine/value.h"

#include <utility>

#include "common/failure.h"
#include "common/text_file.h"
#include "common/text_ops.h"
#include "engine/conversions.h"
#include "engine/text_slot.h"

namespace engine {

bool IsArrayKind(Kind kind) {
  // Relies on the four array kinds standing consecutively in Kind, from kStringArray to
  // kBoolArray.
  return kind >= kStringArray && kind <= kBoolArray;
}

Kind ArrayKindOf(Kind element) {
  switch (element) {
    case kString:
      return kStringArray;
    case kFloat:
      return kFloatArray;
    case kInt:
      return kIntArray;
    case kBool:
      return kBoolArray;
    default:
      return kNone;
  }
}

Kind ElementKindOf(Kind array) {
  switch (array) {
    case kStringArray:
      return kString;
    case kFloatArray:
      return kFloat;
    case kIntArray:
      return kInt;
    case kBoolArray:
      return kBool;
    default:
      return kNone;
  }
}

namespace {

// Indexed by Kind, so the order of the words must follow the enumerators from kString to kPointer.
const char* const kWords[] = {"string",   "float",   "int",   "bool",   "none",   "function",
                              "string[]", "float[]", "int[]", "bool[]", "pointer"};

}  // namespace

const char* KindWord(Kind kind) {
  return kind <= kPointer ? kWords[kind] : "none";
}

Kind TypeWordKind(std::string_view word) {
  // Only scalar, function and pointer words are looked up; array words, "none" and unknown words
  // give kNone.
  for (Kind kind : {kString, kFloat, kInt, kBool, kFunction, kPointer}) {
    if (common::SameTextAscii(word, kWords[kind])) return kind;
  }
  return kNone;
}

void CheckTextSize(std::size_t size) {
  // A size exactly at kMaxTextSize passes; one more throws common::Failure.
  if (size > common::kMaxTextSize) throw common::Failure("Text too long");
}

namespace {

// The conversions between the cell types, one table for reads and writes alike, so a value
// converts the same way into a cell as out of one.
std::string AsText(const std::string& text) {
  return text;
}
std::string AsText(double value) {
  return FloatToText(value);
}
std::string AsText(std::int32_t value) {
  return std::to_string(value);
}
std::string AsText(bool value) {
  return BoolToText(value);
}

// Floats are read as long double; Store narrows them to double only when they land in a float
// cell.
long double AsFloat(const std::string& text) {
  return TextToFloat(text);
}
long double AsFloat(double value) {
  return value;
}
long double AsFloat(std::int32_t value) {
  return value;
}
long double AsFloat(bool value) {
  return value ? 1 : 0;
}

std::int32_t AsInt(const std::string& text) {
  return TextToInt(text);
}
std::int32_t AsInt(double value) {
  // Double to int goes through RoundToInt32, while an int stored into a text cell is written with
  // std::to_string, so 7 becomes "7".
  return RoundToInt32(value);
}
std::int32_t AsInt(std::int32_t value) {
  return value;
}
std::int32_t AsInt(bool value) {
  return value ? 1 : 0;
}

bool AsBool(const std::string& text) {
  return TextToBool(text);
}
bool AsBool(double value) {
  return IsTrue(value);
}
bool AsBool(std::int32_t value) {
  return IsTrue(value);
}
bool AsBool(bool value) {
  return value;
}

// The overload is chosen by the cell's C++ type and converts with the matching As* family. Storing
// the text "12" into an int cell uses TextToInt; storing true into a float cell gives 1.
template <typename Value>
void Store(std::string& cell, const Value& value) {
  cell = AsText(value);
}
template <typename Value>
void Store(double& cell, const Value& value) {
  cell = static_cast<double>(AsFloat(value));
}
template <typename Value>
void Store(std::int32_t& cell, const Value& value) {
  cell = AsInt(value);
}
template <typename Value>
void Store(bool& cell, const Value& value) {
  cell = AsBool(value);
}

// Calls `use` on the cell as the C++ type it holds; a dead or untyped reference gives the
// result type's empty value (empty text, 0, false) and does nothing. A slot is handed over as its
// text, to replace when `Changes`.
template <bool Changes, typename Use>
auto WithLiveCell(const CellRef& ref, Use use) -> decltype(use(std::declval<std::string&>())) {
  using Result = decltype(use(std::declval<std::string&>()));
  // A dead reference gives Result(): the empty text, 0, false, or nothing for the writers.
  if (!ref.IsLive()) return Result();
  switch (ref.type()) {
    case CellType::kSlot: {
      TextSlot& slot = *static_cast<TextSlot*>(ref.cell());
      if constexpr (Changes) {
        // Overwritten drops the slot's element form and, when its text is shared, starts a new
        // one, so another slot sharing the old text keeps it.
        return use(slot.Overwritten());
      } else {
        // Text may first rebuild the whole text from changed elements.
        return use(slot.Text());
      }
    }
    case CellType::kText:
      return use(*static_cast<std::string*>(ref.cell()));
    case CellType::kFloat:
      return use(*static_cast<double*>(ref.cell()));
    case CellType::kInt:
      return use(*static_cast<std::int32_t*>(ref.cell()));
    case CellType::kBool:
      return use(*static_cast<bool*>(ref.cell()));
    case CellType::kNone:
      break;
  }
  return Result();
}

}  // namespace

std::string CellRef::ReadText() const {
  // The generic lambda is instantiated once per cell type, so every type converts through its own
  // AsText overload.
  return WithLiveCell<false>(*this, [](const auto& stored) { return AsText(stored); });
}

long double CellRef::ConvertedFloat() const {
  return WithLiveCell<false>(*this, [](const auto& stored) { return AsFloat(stored); });
}

std::int32_t CellRef::ConvertedInt() const {
  return WithLiveCell<false>(*this, [](const auto& stored) { return AsInt(stored); });
}

bool CellRef::ConvertedBool() const {
  return WithLiveCell<false>(*this, [](const auto& stored) { return AsBool(stored); });
}

void CellRef::WriteText(const std::string& text) const {
  // Checked before dispatch, so a text over the limit throws before any cell is touched.
  CheckTextSize(text.size());
  WithLiveCell<true>(*this, [&](auto& stored) { Store(stored, text); });
}

void CellRef::ConvertFloat(double value) const {
  WithLiveCell<true>(*this, [&](auto& stored) { Store(stored, value); });
}

void CellRef::ConvertInt(std::int32_t value) const {
  WithLiveCell<true>(*this, [&](auto& stored) { Store(stored, value); });
}

void CellRef::ConvertBool(bool value) const {
  WithLiveCell<true>(*this, [&](auto& stored) { Store(stored, value); });
}

}  // namespace engine
