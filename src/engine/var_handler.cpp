#include "engine/var_handler.h"

#include "common/failure.h"
#include "engine/array_text.h"
#include "engine/conversions.h"
#include "engine/expression_parser.h"
#include "engine/messages.h"
#include "engine/reference.h"
#include "engine/scope_registry.h"
#include "engine/text_split.h"

namespace kivo {

struct TVarHandler::Pools {
  std::array<std::string, kPoolSlots> strings;
  std::array<double, kPoolSlots> floats{};
  std::array<std::int32_t, kPoolSlots> ints{};
  std::array<bool, kPoolSlots> bools{};
  // One taken flag per slot and pool: string, float, int, bool.
  std::array<std::array<bool, kPoolSlots>, 4> taken{};
};

namespace {

enum Pool { kStringPool, kFloatPool, kIntPool, kBoolPool, kNoPool };

Pool PoolOf(Kind kind) {
  switch (kind) {
    case kFloat:
      return kFloatPool;
    case kInt:
      return kIntPool;
    case kBool:
      return kBoolPool;
    case kPointer:
    case kNone:
      return kNoPool;
    default:
      return kStringPool;
  }
}

constexpr int kPoolFullError[] = {55, 58, 56, 57};

// Evaluates subscript or dimension texts: rounded, negatives reported and replaced by 0.
std::vector<std::int64_t> EvaluateIndexes(TFunctionHolder& holder, const std::vector<std::string>& texts) {
  std::vector<std::int64_t> values;
  const size_t count = std::min(texts.size(), static_cast<size_t>(kMaxDimensions));
  if (texts.size() > count) ReportError(35);
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::int64_t value = RoundToInt64(TExpressionParser(holder).Evaluate(texts[i]));
    if (value < 0) {
      ReportError(36);
      value = 0;
    }
    values.push_back(value);
  }
  return values;
}

// The value an entry holds, as Lookup loads it.
TResultHandler EntryValue(const TVarEntry& entry, const Reference& reference,
                          const std::vector<std::int64_t>& subscripts) {
  TResultHandler value;
  value.reference = entry.reference;
  value.kind = entry.kind;
  switch (entry.kind) {
    case kFloat:
      value.floatValue = static_cast<double>(entry.reference.ReadFloat());
      break;
    case kInt:
      value.intValue = entry.reference.ReadInt();
      break;
    case kBool:
      value.boolValue = entry.reference.ReadBool();
      break;
    case kPointer:
      break;
    case kString:
    case kFunction:
      value.stringValue = entry.reference.ReadText();
      break;
    default: {
      if (!reference.hasBrackets) {
        value.stringValue = entry.reference.ReadText();
        break;
      }
      const std::string element = ArrayGet(entry.reference.ReadText(), subscripts);
      value.kind = ElementKindOf(entry.kind);
      switch (value.kind) {
        case kFloat:
          value.floatValue = static_cast<double>(TextToFloat(element));
          break;
        case kInt:
          value.intValue = TextToInt(element);
          break;
        case kBool:
          value.boolValue = TextToBool(element);
          break;
        default:
          value.stringValue = element;
          break;
      }
    }
  }
  return value;
}

int FindEntry(const std::vector<TVarEntry>& entries, const Reference& reference) {
  if (!reference.matchable) return -1;
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const TVarEntry& entry = entries[static_cast<size_t>(i)];
    if (entry.nameHash == reference.hash && entry.name == reference.upperName) return i;
  }
  return -1;
}

void UpdateElement(const CellRef& cell, std::string_view element,
                   const std::vector<std::int64_t>& subscripts) {
  if (cell.type() == CellType::kText && cell.IsLive()) {
    ArraySet(*static_cast<std::string*>(cell.cell()), element, subscripts);
    return;
  }
  std::string text = cell.ReadText();
  ArraySet(text, element, subscripts);
  cell.WriteText(text);
}

}  // namespace

TVarHandler::TVarHandler(TFunctionHolder& holder, int capacity)
    : holder_(holder), capacity_(capacity), serial_(RegisterScope()) {}

TVarHandler::~TVarHandler() {
  UnregisterScope(serial_);
}

void TVarHandler::Init(int capacity) {
  capacity_ = capacity;
  entries_.clear();
  // The slots stay allocated: references into them must keep pointing at valid storage.
  if (pools_) pools_->taken = {};
}

CellRef TVarHandler::TakeSlot(Kind kind, std::uint16_t& slot) {
  const Pool pool = PoolOf(kind);
  if (!pools_) pools_ = std::make_unique<Pools>();
  std::array<bool, kPoolSlots>& taken = pools_->taken[pool];
  for (int i = 0; i < kPoolSlots; ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    slot = static_cast<std::uint16_t>(i + 1);
    switch (pool) {
      case kFloatPool:
        pools_->floats[i] = 0;
        return CellRef(&pools_->floats[i], CellType::kFloat, serial_);
      case kIntPool:
        pools_->ints[i] = 0;
        return CellRef(&pools_->ints[i], CellType::kInt, serial_);
      case kBoolPool:
        pools_->bools[i] = false;
        return CellRef(&pools_->bools[i], CellType::kBool, serial_);
      default:
        pools_->strings[i].clear();
        return CellRef(&pools_->strings[i], CellType::kText, serial_);
    }
  }
  ReportError(kPoolFullError[pool]);
  return CellRef();
}

void TVarHandler::FreeSlot(Kind kind, std::uint16_t slot) {
  const Pool pool = PoolOf(kind);
  if (pool == kNoPool || slot == 0 || !pools_) return;
  pools_->taken[pool][slot - 1] = false;
}

void TVarHandler::Declare(std::string_view declarator, Kind kind, std::string description) {
  std::string_view name = declarator;
  std::vector<std::int64_t> dimensions;
  const size_t open = declarator.find('[');
  const bool isArray = open != std::string_view::npos;
  if (isArray) {
    name = declarator.substr(0, open);
    if (kind == kFunction) {
      ReportError(34);
      return;
    }
    if (kind == kPointer) return;
    const std::string_view list = BetweenFirstAndLast(declarator, '[');
    const std::vector<std::string> texts = SplitOutside(list, ',', Nesting::kParensBrackets);
    if (texts.size() > static_cast<size_t>(kMaxDimensions)) {
      ReportError(35);
      return;
    }
    dimensions = EvaluateIndexes(holder_, texts);
    std::int64_t elements = 1;
    for (std::int64_t highest : dimensions) {
      if (__builtin_mul_overflow(elements, highest + 1, &elements) || elements > kMaxArrayElements) {
        ReportError(35);
        return;
      }
    }
    if (!IsArrayKind(kind)) kind = ArrayKindOf(kind);
  }
  if (name.empty()) ReportError(7);
  std::uint16_t slot = 0;
  CellRef cell;
  if (PoolOf(kind) != kNoPool) {
    cell = TakeSlot(kind, slot);
    if (!cell) return;
    if (isArray) cell.WriteText(ArrayCreate(dimensions));
  }
  if (static_cast<int>(entries_.size()) >= capacity_) return;
  TVarEntry entry;
  entry.name = StoredName(name);
  entry.nameHash = NameHash(entry.name);
  entry.reference = cell;
  entry.description = std::move(description);
  entry.kind = kind;
  entry.slot = slot;
  entries_.push_back(std::move(entry));
}

void TVarHandler::BindEntry(CellRef storage, std::string_view name, Kind kind, std::string description) {
  if (static_cast<int>(entries_.size()) >= capacity_) return;
  TVarEntry entry;
  entry.name = StoredName(name);
  entry.nameHash = NameHash(entry.name);
  entry.reference = storage;
  entry.description = std::move(description);
  entry.kind = kind;
  entries_.push_back(std::move(entry));
}

TLookupResult TVarHandler::Lookup(std::string_view text) {
  const std::shared_ptr<const Reference> reference = ParseReference(text);
  std::vector<std::int64_t> subscripts;
  if (reference->hasBrackets) subscripts = EvaluateIndexes(holder_, reference->subscripts);
  TLookupResult result;
  const int at = FindEntry(entries_, *reference);
  if (at >= 0) {
    result.value = EntryValue(entries_[static_cast<size_t>(at)], *reference, subscripts);
    result.kind = result.value.kind;
    return result;
  }
  result.literal = true;
  result.value = LiteralValue(*reference);
  result.kind = result.value.kind;
  return result;
}

template <typename Store>
void TVarHandler::ForEachMatch(std::string_view text, Store store) {
  const std::shared_ptr<const Reference> reference = ParseReference(text);
  std::vector<std::int64_t> subscripts;
  if (reference->hasBrackets) subscripts = EvaluateIndexes(holder_, reference->subscripts);
  if (!reference->matchable) return;
  // Stores may re-enter nothing, but index access keeps this safe if the table changes.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TVarEntry& entry = entries_[i];
    if (entry.nameHash == reference->hash && entry.name == reference->upperName) {
      store(entry.kind, entry.reference, reference->hasBrackets, subscripts);
    }
  }
}

void TVarHandler::SetString(std::string_view reference, const std::string& text) {
  ForEachMatch(reference, [&](Kind kind, const CellRef& cell, bool subscripted, const auto& subscripts) {
    if (kind == kString || kind == kFunction || (IsArrayKind(kind) && !subscripted)) {
      cell.WriteText(text);
    } else if (IsArrayKind(kind)) {
      UpdateElement(cell, text, subscripts);
    }
  });
}

void TVarHandler::SetInt(std::string_view reference, std::int32_t value) {
  ForEachMatch(reference, [&](Kind kind, const CellRef& cell, bool subscripted, const auto& subscripts) {
    if (kind == kInt) {
      cell.WriteInt(value);
    } else if (kind == kIntArray) {
      if (subscripted) {
        UpdateElement(cell, std::to_string(value), subscripts);
      } else {
        ReportError(33);
      }
    }
  });
}

void TVarHandler::SetFloat(std::string_view reference, double value) {
  ForEachMatch(reference, [&](Kind kind, const CellRef& cell, bool subscripted, const auto& subscripts) {
    if (kind == kFloat) {
      cell.WriteFloat(value);
    } else if (kind == kFloatArray) {
      if (subscripted) {
        UpdateElement(cell, FloatToText(value), subscripts);
      } else {
        ReportError(33);
      }
    }
  });
}

void TVarHandler::SetBool(std::string_view reference, bool value) {
  ForEachMatch(reference, [&](Kind kind, const CellRef& cell, bool subscripted, const auto& subscripts) {
    if (kind == kBool) {
      cell.WriteBool(value);
    } else if (kind == kBoolArray) {
      if (subscripted) {
        UpdateElement(cell, BoolToText(value), subscripts);
      } else {
        ReportError(33);
      }
    }
  });
}

void TVarHandler::SetTarget(std::string_view name, CellRef storage) {
  const std::string stored = StoredName(name);
  if (name.size() > kMaxNameLength) return;
  for (TVarEntry& entry : entries_) {
    if (entry.name == stored) entry.reference = storage;
  }
}

void TVarHandler::Dispose(std::string_view name) {
  const std::string stored = StoredName(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name != stored) continue;
    if (entries_[i].reference.owner() == serial_) FreeSlot(entries_[i].kind, entries_[i].slot);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

Kind TVarHandler::EntryKind(int position) const {
  const TVarEntry* entry = EntryAt(position);
  return entry ? entry->kind : kNone;
}

CellRef TVarHandler::EntryStorage(int position) const {
  const TVarEntry* entry = EntryAt(position);
  return entry ? entry->reference : CellRef();
}

const TVarEntry* TVarHandler::EntryAt(int position) const {
  if (position < 1 || position > EntryCount()) return nullptr;
  return &entries_[static_cast<size_t>(position - 1)];
}

std::string TVarHandler::EntryValueText(int position) const {
  const TVarEntry* entry = EntryAt(position);
  return entry && entry->kind != kPointer ? entry->reference.ReadText() : std::string();
}

void TVarHandlerStack::Pop() {
  if (!scopes_.empty()) scopes_.pop_back();
}

TResultHandler TVarHandlerStack::FindValue(std::string_view text) {
  return FindValue(*ParseReference(text), text);
}

TResultHandler TVarHandlerStack::FindValue(const Reference& parsed, std::string_view text) {
  const Reference* reference = &parsed;
  if (scopes_.empty()) return {};
  if (reference->hasBrackets) {
    // Every scope evaluates the subscripts itself, as scripts with calls in subscripts observe.
    TResultHandler found;
    for (size_t i = 0; i < scopes_.size(); ++i) {
      TLookupResult result = scopes_[i]->Lookup(text);
      if (result.kind != kNone) {
        found = std::move(result.value);
        if (result.literal) found.reference = CellRef();
      }
    }
    return found;
  }
  // Without subscripts a lookup has no effects: the innermost declared entry wins, and a name that
  // reads as a literal wins as soon as the innermost scope lacks it.
  static const std::vector<std::int64_t> kNoSubscripts;
  for (size_t i = scopes_.size(); i-- > 0;) {
    const std::vector<TVarEntry>& entries = scopes_[i]->entries_;
    const int at = FindEntry(entries, *reference);
    if (at >= 0) return EntryValue(entries[static_cast<size_t>(at)], *reference, kNoSubscripts);
    if (i == scopes_.size() - 1 && (reference->literalKind != kNone || reference->literalFails)) break;
  }
  return LiteralValue(*reference);
}

Kind TVarHandlerStack::FindTarget(std::string_view text, TVarHandler** scope) {
  const std::shared_ptr<const Reference> reference = ParseReference(text);
  *scope = nullptr;
  Kind kind = kNone;
  if (reference->hasBrackets) {
    for (size_t i = 0; i < scopes_.size(); ++i) {
      const TLookupResult result = scopes_[i]->Lookup(text);
      if (result.kind != kNone && !result.literal) {
        kind = result.kind;
        *scope = scopes_[i];
      }
    }
    return kind;
  }
  for (size_t i = scopes_.size(); i-- > 0;) {
    const int at = FindEntry(scopes_[i]->entries_, *reference);
    if (at >= 0) {
      *scope = scopes_[i];
      return scopes_[i]->entries_[static_cast<size_t>(at)].kind;
    }
  }
  return kNone;
}

void TVarHandlerStack::StoreValue(std::string_view reference, const TResultHandler& value) {
  try {
    TVarHandler* scope = nullptr;
    if (FindTarget(reference, &scope) == kNone || scope == nullptr) {
      ReportError(8);
      return;
    }
    switch (value.kind) {
      case kInt:
        scope->SetInt(reference, value.intValue);
        break;
      case kFloat:
        scope->SetFloat(reference, value.floatValue);
        break;
      case kBool:
        scope->SetBool(reference, value.boolValue);
        break;
      case kPointer:
        scope->SetTarget(reference, value.reference);
        break;
      case kNone:
        break;
      default:
        scope->SetString(reference, value.stringValue);
        break;
    }
  } catch (const common::Failure&) {
    ReportError(9);
  }
}

}  // namespace kivo
