#include "engine/value.h"

#include "engine/conversions.h"
#include "engine/scope_registry.h"

namespace kivo {

bool IsArrayKind(Kind kind) {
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

const char* KindWord(Kind kind) {
  static const char* const kWords[] = {"string",   "float",   "int",   "bool",   "none",   "function",
                                       "string[]", "float[]", "int[]", "bool[]", "pointer"};
  return kind <= kPointer ? kWords[kind] : "none";
}

bool CellRef::IsLive() const {
  return cell_ != nullptr && IsScopeLive(owner_);
}

std::string CellRef::ReadText() const {
  if (!IsLive()) return {};
  switch (type_) {
    case CellType::kText:
      return *static_cast<std::string*>(cell_);
    case CellType::kFloat:
      return FloatToText(*static_cast<double*>(cell_));
    case CellType::kInt:
      return std::to_string(*static_cast<std::int32_t*>(cell_));
    case CellType::kBool:
      return BoolToText(*static_cast<bool*>(cell_));
    case CellType::kNone:
      break;
  }
  return {};
}

long double CellRef::ReadFloat() const {
  if (!IsLive()) return 0;
  switch (type_) {
    case CellType::kText:
      return TextToFloat(*static_cast<std::string*>(cell_));
    case CellType::kFloat:
      return *static_cast<double*>(cell_);
    case CellType::kInt:
      return *static_cast<std::int32_t*>(cell_);
    case CellType::kBool:
      return *static_cast<bool*>(cell_) ? 1 : 0;
    case CellType::kNone:
      break;
  }
  return 0;
}

std::int32_t CellRef::ReadInt() const {
  if (!IsLive()) return 0;
  switch (type_) {
    case CellType::kText:
      return TextToInt(*static_cast<std::string*>(cell_));
    case CellType::kFloat:
      return RoundToInt32(*static_cast<double*>(cell_));
    case CellType::kInt:
      return *static_cast<std::int32_t*>(cell_);
    case CellType::kBool:
      return *static_cast<bool*>(cell_) ? 1 : 0;
    case CellType::kNone:
      break;
  }
  return 0;
}

bool CellRef::ReadBool() const {
  if (!IsLive()) return false;
  switch (type_) {
    case CellType::kText:
      return TextToBool(*static_cast<std::string*>(cell_));
    case CellType::kFloat:
      return IsTrue(*static_cast<double*>(cell_));
    case CellType::kInt:
      return IsTrue(*static_cast<std::int32_t*>(cell_));
    case CellType::kBool:
      return *static_cast<bool*>(cell_);
    case CellType::kNone:
      break;
  }
  return false;
}

void CellRef::WriteText(const std::string& text) const {
  if (!IsLive()) return;
  switch (type_) {
    case CellType::kText:
      *static_cast<std::string*>(cell_) = text;
      break;
    case CellType::kFloat:
      *static_cast<double*>(cell_) = static_cast<double>(TextToFloat(text));
      break;
    case CellType::kInt:
      *static_cast<std::int32_t*>(cell_) = TextToInt(text);
      break;
    case CellType::kBool:
      *static_cast<bool*>(cell_) = TextToBool(text);
      break;
    case CellType::kNone:
      break;
  }
}

void CellRef::WriteFloat(double value) const {
  if (!IsLive()) return;
  switch (type_) {
    case CellType::kText:
      *static_cast<std::string*>(cell_) = FloatToText(value);
      break;
    case CellType::kFloat:
      *static_cast<double*>(cell_) = value;
      break;
    case CellType::kInt:
      *static_cast<std::int32_t*>(cell_) = RoundToInt32(value);
      break;
    case CellType::kBool:
      *static_cast<bool*>(cell_) = IsTrue(value);
      break;
    case CellType::kNone:
      break;
  }
}

void CellRef::WriteInt(std::int32_t value) const {
  if (!IsLive()) return;
  switch (type_) {
    case CellType::kText:
      *static_cast<std::string*>(cell_) = std::to_string(value);
      break;
    case CellType::kFloat:
      *static_cast<double*>(cell_) = value;
      break;
    case CellType::kInt:
      *static_cast<std::int32_t*>(cell_) = value;
      break;
    case CellType::kBool:
      *static_cast<bool*>(cell_) = IsTrue(value);
      break;
    case CellType::kNone:
      break;
  }
}

void CellRef::WriteBool(bool value) const {
  if (!IsLive()) return;
  switch (type_) {
    case CellType::kText:
      *static_cast<std::string*>(cell_) = BoolToText(value);
      break;
    case CellType::kFloat:
      *static_cast<double*>(cell_) = value ? 1 : 0;
      break;
    case CellType::kInt:
      *static_cast<std::int32_t*>(cell_) = value ? 1 : 0;
      break;
    case CellType::kBool:
      *static_cast<bool*>(cell_) = value;
      break;
    case CellType::kNone:
      break;
  }
}

}  // namespace kivo
