#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scope_registry.h"

namespace engine {

// Value kinds; the numbers are the kind bytes scripts and libraries agree on.
enum Kind : std::uint8_t {
  kString = 0,
  kFloat = 1,
  kInt = 2,
  kBool = 3,
  kNone = 4,
  kFunction = 5,
  kStringArray = 6,
  kFloatArray = 7,
  kIntArray = 8,
  kBoolArray = 9,
  kPointer = 10,
};

bool IsArrayKind(Kind kind);
// string -> string[], float -> float[], ...; other kinds have no array kind and give kNone.
Kind ArrayKindOf(Kind element);
// string[] -> string, ...; non-array kinds give kNone.
Kind ElementKindOf(Kind array);
// The type word scripts write ("string", "int[]", ...).
const char* KindWord(Kind kind);
// The kind a declaration or parameter names with a type word (string, float, int, bool, function,
// pointer; ASCII case ignored); kNone for any other word.
Kind TypeWordKind(std::string_view word);

// Texts stop at common::kMaxTextSize wherever they are stored or joined: a script that keeps
// doubling one would otherwise take all memory. Throws common::Failure beyond it.
void CheckTextSize(std::size_t size);

class TextSlot;

// What a storage cell holds physically: kSlot is a scope's text slot, kText a host's text.
enum class CellType : std::uint8_t { kNone, kText, kFloat, kInt, kBool, kSlot };

// A reference to one storage cell: a slot of a scope or storage the host supplied. It knows the
// cell's type, so reading a cell as another kind converts instead of reinterpreting bytes, and it
// knows its owning scope, so a reference that outlived its scope reads as nothing.
class CellRef {
 public:
  CellRef() = default;
  CellRef(std::string* text) : cell_(text), type_(CellType::kText) {}
  CellRef(double* value) : cell_(value), type_(CellType::kFloat) {}
  CellRef(std::int32_t* value) : cell_(value), type_(CellType::kInt) {}
  CellRef(bool* value) : cell_(value), type_(CellType::kBool) {}
  CellRef(void* cell, CellType type, std::uint64_t owner) : cell_(cell), type_(type), owner_(owner) {}

  CellType type() const { return type_; }
  std::uint64_t owner() const { return owner_; }
  void* cell() const { return cell_; }
  // False for no reference and for a reference whose scope has ended.
  bool IsLive() const { return cell_ != nullptr && IsScopeLive(owner_); }
  explicit operator bool() const { return IsLive(); }
  bool operator==(const CellRef& other) const { return cell_ == other.cell_ && owner_ == other.owner_; }

  // The text slot of a live reference to one; null for any other reference.
  TextSlot* Slot() const {
    return type_ == CellType::kSlot && IsLive() ? static_cast<TextSlot*>(cell_) : nullptr;
  }
  // Reads convert from the cell's own type; a dead reference reads as empty, 0 or false.
  // A text that is no number throws common::Failure, like the script conversions.
  std::string ReadText() const;
  long double ReadFloat() const {
    return Holds(CellType::kFloat) ? static_cast<long double>(*static_cast<double*>(cell_))
                                   : ConvertedFloat();
  }
  std::int32_t ReadInt() const {
    return Holds(CellType::kInt) ? *static_cast<std::int32_t*>(cell_) : ConvertedInt();
  }
  bool ReadBool() const { return Holds(CellType::kBool) ? *static_cast<bool*>(cell_) : ConvertedBool(); }
  // Writes convert to the cell's own type; a dead reference ignores them.
  void WriteText(const std::string& text) const;
  void WriteFloat(double value) const {
    if (Holds(CellType::kFloat)) {
      *static_cast<double*>(cell_) = value;
    } else {
      ConvertFloat(value);
    }
  }
  void WriteInt(std::int32_t value) const {
    if (Holds(CellType::kInt)) {
      *static_cast<std::int32_t*>(cell_) = value;
    } else {
      ConvertInt(value);
    }
  }
  void WriteBool(bool value) const {
    if (Holds(CellType::kBool)) {
      *static_cast<bool*>(cell_) = value;
    } else {
      ConvertBool(value);
    }
  }

 private:
  // A live cell of that type: read and written as it is, without conversion.
  bool Holds(CellType type) const { return type_ == type && IsLive(); }
  long double ConvertedFloat() const;
  std::int32_t ConvertedInt() const;
  bool ConvertedBool() const;
  void ConvertFloat(double value) const;
  void ConvertInt(std::int32_t value) const;
  void ConvertBool(bool value) const;

  void* cell_ = nullptr;
  CellType type_ = CellType::kNone;
  std::uint64_t owner_ = 0;  // serial of the owning scope; 0 = host storage, always live
};

// One value in transit between the parts of the engine and to and from host libraries.
// Only the field that matches `kind` is meaningful; a lookup also fills `reference`.
struct TResultHandler {
  std::int32_t intValue = 0;
  bool boolValue = false;
  std::string stringValue;
  double floatValue = 0;
  CellRef reference;
  Kind kind = kNone;
};

}  // namespace engine
