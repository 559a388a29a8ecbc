/*
 * Implements variable scopes and the chain that looks names up in them. Each TVarHandler keeps a
 * table of entries whose values live in slots of four fixed pools (texts, floats, ints, bools); it
 * takes the pools lazily from a process-wide store and gives them back when it ends or renews, and
 * its registered serial makes any CellRef into an ended scope read as nothing. TVarHandlerStack
 * holds scopes it does not own, innermost last, and resolves a reference to the last matching
 * entry of the innermost scope that has it, through a shared hash index or by walking the chain.
 * With the form policy keeping, it stores the result in the reference's Binding, stamped with
 * bindings::epoch, so every step that may change what a name means must call BindingsChanged.
 * Stores take the cached number cell when the entry is the only one with its name; otherwise
 * Target finds the scope and Write updates every entry there with that name.
 */
#include "engine/var_handler.h"

#include <algorithm>

#include "common/failure.h"
#include "engine/array_text.h"
#include "engine/conversions.h"
#include "engine/expression_parser.h"
#include "engine/messages.h"
#include "engine/reference.h"
#include "engine/run_context.h"
#include "engine/run_time_failure.h"
#include "engine/scope_registry.h"
#include "engine/slot_pool.h"
#include "engine/text_slot.h"
#include "engine/text_split.h"

namespace engine {

// Slot numbers run from 1 to kPoolSlots: Take returns 0 when a pool is full, and entries use slot
// 0 for no slot.
struct TVarHandler::Pools {
  SlotPool<TextSlot, kPoolSlots> strings;
  SlotPool<double, kPoolSlots> floats;
  SlotPool<std::int32_t, kPoolSlots> ints;
  SlotPool<bool, kPoolSlots> bools;
};

namespace {

// Scopes come and go with every call. Their pools are kept for the scopes that follow rather than
// built anew each time (a hundred texts to make and unmake); a kept pool holds no text.
class PoolStore {
 public:
  // Reuses the pools given back most recently; a new set is built only when none are kept.
  std::unique_ptr<TVarHandler::Pools> Take() {
    if (kept_.empty()) return std::make_unique<TVarHandler::Pools>();
    std::unique_ptr<TVarHandler::Pools> pools = std::move(kept_.back());
    kept_.pop_back();
    return pools;
  }

  void Give(std::unique_ptr<TVarHandler::Pools> pools) {
    // Beyond kKept sets, the returned pools are not kept, and they are destroyed when `pools` goes
    // out of scope. Only text slots are released; freed number slots keep their old values, which
    // TakeFrom overwrites on reuse.
    if (kept_.size() >= kKept) return;
    pools->strings.FreeAll([](TextSlot& slot) { slot.Release(); });
    pools->floats.FreeAll([](double&) {});
    pools->ints.FreeAll([](std::int32_t&) {});
    pools->bools.FreeAll([](bool&) {});
    kept_.push_back(std::move(pools));
  }

 private:
  static constexpr size_t kKept = 64;
  std::vector<std::unique_ptr<TVarHandler::Pools>> kept_;
};

// Never destroyed: scopes of programs that outlive main() still give their pools back.
PoolStore& ThePoolStore() {
  static PoolStore* const store = new PoolStore();
  return *store;
}

enum Pool { kStringPool, kFloatPool, kIntPool, kBoolPool, kNoPool };

// Array and function kinds share the string pool because their values are stored as text (an array
// as ArrayCreate's text). Pointer and none take no slot at all.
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

// One error number per pool, in the order of Pool; TakeSlot indexes it by the pool that was full.
constexpr int kPoolFullError[] = {55, 58, 56, 57};

// Evaluates subscript or dimension expressions: rounded, negatives reported and replaced by 0.
std::vector<std::int64_t> EvaluateIndexes(RunContext& run, const std::vector<Expression>& texts) {
  std::vector<std::int64_t> values;
  // At most kMaxDimensions expressions are evaluated: extra ones are reported once with 35 and
  // dropped. For example, an index that evaluates to -2 is reported with 36 and becomes 0.
  const size_t count = std::min(texts.size(), static_cast<size_t>(kMaxDimensions));
  if (texts.size() > count) ReportError(35);
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Each expression gets a fresh parser on `run`; the result is rounded to a 64-bit integer.
    std::int64_t value = RoundToInt64(TExpressionParser(run).Evaluate(texts[i]));
    if (value < 0) {
      ReportError(36);
      value = 0;
    }
    values.push_back(value);
  }
  return values;
}

// An array element; element by element where `forms` keeps forms, else from the text, as the
// language's rules read it.
std::string ReadElement(const CellRef& cell, const std::vector<std::int64_t>& subscripts, bool forms) {
  // Only a scope's text slot can answer element by element. Host text cells, or slots when forms
  // are not kept, are parsed whole by ArrayGet.
  TextSlot* slot = cell.Slot();
  if (slot && forms) return slot->Element(subscripts);
  return ArrayGet(slot ? slot->Text() : cell.ReadText(), subscripts);
}

// There are three ways to store an element: in the slot's own element forms, by editing the slot's
// text in place, or for other cells by editing a copy of the text and writing it back, which
// WriteText converts to the cell's type.
void UpdateElement(const CellRef& cell, std::string_view element, const std::vector<std::int64_t>& subscripts,
                   bool forms) {
  TextSlot* slot = cell.Slot();
  if (slot && forms) {
    slot->SetElement(element, subscripts);
    return;
  }
  if (slot) {
    ArraySet(slot->MutableText(), element, subscripts);
    return;
  }
  std::string text = cell.ReadText();
  ArraySet(text, element, subscripts);
  cell.WriteText(text);
}

// The value an entry holds, as a lookup reads it.
TResultHandler EntryValue(const TVarEntry& entry, const Reference& reference,
                          const std::vector<std::int64_t>& subscripts, bool forms) {
  TResultHandler value;
  // The reference is always filled, even for kinds whose value is read, so a pointer store can
  // pass the cell on.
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
      // An array named without subscripts reads as its whole text. With subscripts, the element
      // takes the array's element kind: an int[] element whose text is "7" gives kind kInt and
      // intValue 7.
      if (!reference.hasBrackets) {
        value.stringValue = entry.reference.ReadText();
        break;
      }
      const std::string element = ReadElement(entry.reference, subscripts, forms);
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

// Names are short: comparing them in place beats a call to memcmp.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

int FindEntry(const std::vector<TVarEntry>& entries, const Reference& reference) {
  if (!reference.matchable) return -1;
  // Scans from the last entry backwards, so when a scope declared a name twice, the later
  // declaration wins. The hash is compared first and the names only on a hash match.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const TVarEntry& entry = entries[static_cast<size_t>(i)];
    if (entry.nameHash == reference.hash && SameName(entry.name, reference.upperName)) return i;
  }
  return -1;
}

}  // namespace

// The serial identifies this scope's cells. The pools are not taken until the first slot is
// needed.
TVarHandler::TVarHandler(RunContext& run, int capacity)
    : run_(run), capacity_(capacity), serial_(RegisterScope()) {}

// The serial is unregistered before the pools go back, so references into this scope already read
// as dead when Give releases its texts. BindingsChanged stops cached bindings from pointing at
// this scope.
TVarHandler::~TVarHandler() {
  BindingsChanged();
  UnregisterScope(serial_);
  if (pools_) ThePoolStore().Give(std::move(pools_));
}

// The scope keeps its place on any chain: only its entries leave the index, and later declarations
// re-index at the same position. The new serial keeps old references dead.
void TVarHandler::Renew() {
  UnregisterScope(serial_);
  if (pools_) ThePoolStore().Give(std::move(pools_));
  for (const TVarEntry& entry : entries_) Unindexed(entry);
  entries_.clear();
  BindingsChanged();
  serial_ = RegisterScope();
}

namespace {

// Takes the first free slot of `pool`, emptied to `empty`; no reference when the pool is full.
template <typename T, typename Pool>
CellRef TakeFrom(Pool& pool, CellType type, std::uint64_t owner, std::uint16_t& slot, T empty) {
  // A slot may still hold a value from an earlier entry, so it is reset to `empty` before the
  // reference is made.
  const int taken = pool.Take();
  if (taken == 0) return CellRef();
  slot = static_cast<std::uint16_t>(taken);
  T& cell = pool.At(taken);
  cell = empty;
  return CellRef(&cell, type, owner);
}

}  // namespace

CellRef TVarHandler::TakeSlot(Kind kind, std::uint16_t& slot) {
  const Pool pool = PoolOf(kind);
  if (!pools_) pools_ = ThePoolStore().Take();
  CellRef cell;
  switch (pool) {
    case kFloatPool:
      cell = TakeFrom<double>(pools_->floats, CellType::kFloat, serial_, slot, 0);
      break;
    case kIntPool:
      cell = TakeFrom<std::int32_t>(pools_->ints, CellType::kInt, serial_, slot, 0);
      break;
    case kBoolPool:
      cell = TakeFrom<bool>(pools_->bools, CellType::kBool, serial_, slot, false);
      break;
    // Covers strings, functions and every array kind. Clear empties the text slot before reuse.
    default:
      if (const int taken = pools_->strings.Take()) {
        slot = static_cast<std::uint16_t>(taken);
        pools_->strings.At(taken).Clear();
        cell = CellRef(&pools_->strings.At(taken), CellType::kSlot, serial_);
      }
      break;
  }
  // A full pool reports its own error, and the caller gets a dead reference.
  if (!cell) ReportError(kPoolFullError[pool]);
  return cell;
}

void TVarHandler::FreeSlot(Kind kind, std::uint16_t slot) {
  const Pool pool = PoolOf(kind);
  // Slot 0 marks entries without a pool slot, such as BindEntry's host storage, so that storage is
  // never freed here.
  if (pool == kNoPool || slot == 0 || !pools_) return;
  switch (pool) {
    case kFloatPool:
      pools_->floats.Free(slot);
      break;
    case kIntPool:
      pools_->ints.Free(slot);
      break;
    case kBoolPool:
      pools_->bools.Free(slot);
      break;
    default:
      pools_->strings.Free(slot);
      break;
  }
}

void TVarHandler::Declare(std::string_view declarator, Kind kind, std::string description) {
  Declare(*MakeReference(declarator), kind, std::move(description));
}

// Each dimension value is the highest index of its axis, so an axis holds that value plus 1
// elements. Dimensions 2 and 3 give 3 × 4 = 12 elements, and overflow or more than
// kMaxArrayElements is rejected with 35. Function arrays report 34, and pointer arrays are ignored
// without a report.
void TVarHandler::Declare(const Reference& declarator, Kind kind, std::string description) {
  std::vector<std::int64_t> dimensions;
  const bool isArray = declarator.hasBrackets;
  if (isArray) {
    if (kind == kFunction) {
      ReportError(34);
      return;
    }
    if (kind == kPointer) return;
    if (declarator.subscripts.size() > static_cast<size_t>(kMaxDimensions)) {
      ReportError(35);
      return;
    }
    dimensions = EvaluateIndexes(run_, declarator.subscripts);
    std::int64_t elements = 1;
    for (std::int64_t highest : dimensions) {
      if (__builtin_mul_overflow(elements, highest + 1, &elements) || elements > kMaxArrayElements) {
        ReportError(35);
        return;
      }
    }
    // A scalar kind becomes its array kind (int to int[]); a kind that is already an array kind
    // stays as it is.
    if (!IsArrayKind(kind)) kind = ArrayKindOf(kind);
  }
  if (declarator.upperName.empty()) ReportError(7);
  std::uint16_t slot = 0;
  CellRef cell;
  if (PoolOf(kind) != kNoPool) {
    cell = TakeSlot(kind, slot);
    if (!cell) return;
    // A new array cell starts as the text ArrayCreate builds for the dimensions.
    if (isArray) cell.WriteText(ArrayCreate(dimensions));
  }
  // Once the table reaches its capacity, further declarations add no entry and report nothing.
  if (static_cast<int>(entries_.size()) >= capacity_) return;
  TVarEntry entry;
  // Long names are cut to kMaxNameLength, and their hash is recomputed for the cut name so that
  // lookups, which compare hashes first, still match it.
  if (declarator.upperName.size() <= kMaxNameLength) {
    entry.name = declarator.upperName;
    entry.nameHash = declarator.hash;
  } else {
    entry.name = declarator.upperName.substr(0, kMaxNameLength);
    entry.nameHash = NameHash(entry.name);
  }
  entry.reference = cell;
  entry.description = std::move(description);
  entry.kind = kind;
  entry.slot = slot;
  entries_.push_back(std::move(entry));
  // The index is updated if the scope is on a chain. The epoch changes because the new entry may
  // hide an entry of an outer scope or an earlier one of this scope.
  Indexed(entries_.back());
  BindingsChanged();
}

// Host-bound entries get slot 0, so Dispose and FreeSlot never free their storage.
void TVarHandler::BindEntry(CellRef storage, std::string_view name, Kind kind, std::string description) {
  if (static_cast<int>(entries_.size()) >= capacity_) return;
  TVarEntry entry;
  entry.name = StoredName(name);
  entry.nameHash = NameHash(entry.name);
  entry.reference = storage;
  entry.description = std::move(description);
  entry.kind = kind;
  entries_.push_back(std::move(entry));
  Indexed(entries_.back());
  BindingsChanged();
}

// Subscripts are evaluated here once, and the Place carries them to every scope and entry that
// uses them.
Place TVarHandler::Locate(const Reference& reference) {
  Place place{&reference, {}};
  if (reference.hasBrackets) place.subscripts = EvaluateIndexes(run_, reference.subscripts);
  return place;
}

// Unlike FindEntry, this visits every entry with the name, so a store updates each duplicate
// declaration in the scope.
template <typename Apply>
void TVarHandler::ForEachMatch(const Place& place, Apply apply) {
  const Reference& reference = *place.reference;
  if (!reference.matchable) return;
  // Stores may re-enter nothing, but index access keeps this safe if the table changes.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const TVarEntry& entry = entries_[i];
    if (entry.nameHash == reference.hash && SameName(entry.name, reference.upperName)) {
      apply(entry.kind, entry.reference, reference.hasBrackets, place.subscripts);
    }
  }
}

namespace {

// An int, float or bool stored into a variable of its kind, or into an element of an array of it.
void WriteScalar(Kind kind, const CellRef& cell, bool subscripted,
                 const std::vector<std::int64_t>& subscripts, const TResultHandler& value, bool forms) {
  // A value of the variable's own kind is written through the CellRef, which converts when the
  // cell's type differs. Into an array of that kind, only an element can be written: the whole
  // array reports 33. Ints are formatted with to_string, floats with FloatToText and bools with
  // BoolToText. Other pairings write nothing.
  if (kind == value.kind) {
    if (kind == kInt) cell.WriteInt(value.intValue);
    if (kind == kFloat) cell.WriteFloat(value.floatValue);
    if (kind == kBool) cell.WriteBool(value.boolValue);
  } else if (kind == ArrayKindOf(value.kind)) {
    if (!subscripted) {
      ReportError(33);
    } else if (kind == kIntArray) {
      UpdateElement(cell, std::to_string(value.intValue), subscripts, forms);
    } else {
      UpdateElement(cell,
                    kind == kFloatArray ? FloatToText(static_cast<long double>(value.floatValue))
                                        : BoolToText(value.boolValue),
                    subscripts, forms);
    }
  }
}

}  // namespace

void TVarHandler::Write(const Place& place, const TResultHandler& value) {
  // The policy is read once for the whole store rather than once per matching entry.
  const bool forms = run_.Forms().Keeps();
  ForEachMatch(place, [&](Kind kind, const CellRef& cell, bool subscripted, const auto& subscripts) {
    switch (value.kind) {
      case kInt:
      case kFloat:
      case kBool:
        WriteScalar(kind, cell, subscripted, subscripts, value, forms);
        break;
      case kPointer:
      case kNone:
        break;
      // Text-carrying values (strings, functions, arrays) replace the whole text of string and
      // function variables and of unsubscripted arrays, or one element of a subscripted array. A
      // text into a number variable writes nothing.
      default:
        if (kind == kString || kind == kFunction || (IsArrayKind(kind) && !subscripted)) {
          cell.WriteText(value.stringValue);
        } else if (IsArrayKind(kind)) {
          UpdateElement(cell, value.stringValue, subscripts, forms);
        }
        break;
    }
  });
}

void TVarHandler::SetString(std::string_view reference, const std::string& text) {
  SetString(*MakeReference(reference), text);
}
void TVarHandler::SetInt(std::string_view reference, std::int32_t number) {
  SetInt(*MakeReference(reference), number);
}
void TVarHandler::SetFloat(std::string_view reference, double number) {
  SetFloat(*MakeReference(reference), number);
}
void TVarHandler::SetBool(std::string_view reference, bool truth) {
  SetBool(*MakeReference(reference), truth);
}

// Each setter wraps its value and goes through Write, so it writes every matching entry of this
// scope and searches no other scope.
void TVarHandler::SetString(const Reference& reference, const std::string& text) {
  TResultHandler value;
  value.kind = kString;
  value.stringValue = text;
  Write(Locate(reference), value);
}

void TVarHandler::SetInt(const Reference& reference, std::int32_t number) {
  TResultHandler value;
  value.kind = kInt;
  value.intValue = number;
  Write(Locate(reference), value);
}

void TVarHandler::SetFloat(const Reference& reference, double number) {
  TResultHandler value;
  value.kind = kFloat;
  value.floatValue = number;
  Write(Locate(reference), value);
}

void TVarHandler::SetBool(const Reference& reference, bool truth) {
  TResultHandler value;
  value.kind = kBool;
  value.boolValue = truth;
  Write(Locate(reference), value);
}

void TVarHandler::SetTarget(std::string_view name, CellRef storage) {
  SetTarget(*MakeReference(name), storage);
}

void TVarHandler::SetTarget(const Reference& name, CellRef storage) {
  // Entry names never hold a '[': a subscripted name sets nothing.
  if (name.hasBrackets || !name.matchable) return;
  for (TVarEntry& entry : entries_) {
    if (entry.nameHash == name.hash && SameName(entry.name, name.upperName)) entry.reference = storage;
  }
  // Lookups remember the cells of number entries.
  BindingsChanged();
}

// Matches the stored name exactly without a hash, and removes only the first such entry, while
// lookups find the last one. The slot is freed only when the entry's cell belongs to this scope,
// so host storage and cells of other scopes are left alone.
void TVarHandler::Dispose(std::string_view name) {
  const std::string stored = StoredName(name);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name != stored) continue;
    if (entries_[i].reference.owner() == serial_) FreeSlot(entries_[i].kind, entries_[i].slot);
    Unindexed(entries_[i]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    BindingsChanged();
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

// Positions are 1-based: position 1 is entries_[0].
const TVarEntry* TVarHandler::EntryAt(int position) const {
  if (position < 1 || position > EntryCount()) return nullptr;
  return &entries_[static_cast<size_t>(position - 1)];
}

std::string TVarHandler::EntryValueText(int position) const {
  const TVarEntry* entry = EntryAt(position);
  // Pointer entries list as empty text, and other kinds read their cell as text.
  return entry && entry->kind != kPointer ? entry->reference.ReadText() : std::string();
}

// A scope that is already indexed, on this chain or another, cannot get a second position in the
// index. The chain then clears indexed_, and lookups walk the scopes instead.
void TVarHandlerStack::Push(TVarHandler& scope) {
  const int position = static_cast<int>(scopes_.size());
  if (scope.index_) {
    indexed_ = false;
  } else {
    scope.index_ = &index_;
    scope.position_ = position;
    for (const TVarEntry& entry : scope.entries_) index_.Add(entry.nameHash, position);
  }
  scopes_.push_back(&scope);
  BindingsChanged();
}

void TVarHandlerStack::Pop() {
  if (scopes_.empty()) return;
  TVarHandler& scope = *scopes_.back();
  // The index entries are removed only for the registration this chain made at this top position.
  // A scope pushed a second time keeps its first registration.
  if (scope.index_ == &index_ && scope.position_ == static_cast<int>(scopes_.size()) - 1) {
    for (const TVarEntry& entry : scope.entries_) index_.Remove(entry.nameHash, scope.position_);
    scope.index_ = nullptr;
    scope.position_ = -1;
  }
  scopes_.pop_back();
  BindingsChanged();
}

// The binding is reset first, so a name that is not found leaves scope null. The index maps hashes
// only, so `found` still compares names and falls through on a collision.
const Binding& TVarHandlerStack::ResolveAnew(const Reference& reference) const {
  Binding& binding = reference.binding;
  const bool keeps = forms_.Keeps();
  binding = Binding();
  auto found = [&](size_t position) {
    const int at = FindEntry(scopes_[position]->entries_, reference);
    if (at < 0) return false;
    binding.scope = scopes_[position];
    binding.entry = at;
    binding.innermost = position == scopes_.size() - 1;
    return true;
  };
  // The innermost scope holding the name first; plain evaluation walks the whole chain, the
  // reference for the index.
  if (indexed_ && keeps) {
    const std::vector<int>& positions = index_.Positions(reference.hash);
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
      if (found(static_cast<size_t>(*position))) break;
    }
  } else {
    for (size_t position = scopes_.size(); position-- > 0;) {
      if (found(position)) break;
    }
  }
  // Epoch and chain are stamped before KeepNumberCell, so the Resolve inside its ReadEntry sees a
  // holding binding instead of resolving again. Without a keeping policy, nothing is stamped and
  // each lookup resolves anew.
  if (keeps) {
    binding.epoch = bindings::epoch;
    binding.chain = this;
    KeepNumberCell(reference);
  }
  return binding;
}

// Any change to an entry's cell or kind, and the end of any scope, changes the epoch: the cell stays
// live and the entry's own while the binding holds.
void TVarHandlerStack::KeepNumberCell(const Reference& reference) const {
  Binding& binding = reference.binding;
  if (reference.hasBrackets) return;
  const TVarEntry* entry = ReadEntry(reference);
  if (!entry || !entry->reference.IsLive()) return;
  const CellType type = entry->reference.type();
  // Only a cell of the entry's own type is cached. A float entry bound to a text cell must convert
  // on every read, so it stays on the slow path.
  const bool ownType = (entry->kind == kFloat && type == CellType::kFloat) ||
                       (entry->kind == kInt && type == CellType::kInt) ||
                       (entry->kind == kBool && type == CellType::kBool);
  if (!ownType) return;
  binding.numberCell = entry->reference.cell();
  binding.numberKind = entry->kind;
}

TResultHandler TVarHandlerStack::FindValue(std::string_view reference) {
  return FindValue(*MakeReference(reference));
}

Place TVarHandlerStack::Locate(const Reference& reference) const {
  return scopes_.front()->Locate(reference);
}

TResultHandler TVarHandlerStack::FindValue(const Reference& reference) {
  if (scopes_.empty()) return {};
  // The subscripts run first, in the caller's context, and once whichever scope holds the name.
  std::vector<std::int64_t> subscripts;
  // Subscripts are evaluated through the first scope's Locate, before ReadEntry picks a scope. A
  // name that matches no entry, or that reads as a literal, gives the literal value.
  if (reference.hasBrackets) subscripts = Locate(reference).subscripts;
  const TVarEntry* entry = ReadEntry(reference);
  return entry ? EntryValue(*entry, reference, subscripts, forms_.Keeps()) : LiteralValue(reference);
}

Kind TVarHandlerStack::Target(const Place& place, TVarHandler** scope) const {
  const Reference& reference = *place.reference;
  const Binding& found = Resolve(reference);
  *scope = found.scope;
  if (found.scope == nullptr) return kNone;
  const Kind kind = found.scope->entries_[static_cast<size_t>(found.entry)].kind;
  // A subscripted array gives its element kind, so a store into an int[] element expects kInt.
  return reference.hasBrackets && IsArrayKind(kind) ? ElementKindOf(kind) : kind;
}

Kind TVarHandlerStack::FindTarget(std::string_view reference, TVarHandler** scope) {
  return FindTarget(*MakeReference(reference), scope);
}

Kind TVarHandlerStack::FindTarget(const Reference& reference, TVarHandler** scope) {
  *scope = nullptr;
  if (scopes_.empty()) return kNone;
  return Target(Locate(reference), scope);
}

void TVarHandlerStack::StoreValue(std::string_view reference, const TResultHandler& value) {
  StoreValue(*MakeReference(reference), value);
}

TextSlot* TVarHandlerStack::StringSlot(const Reference& reference, bool sole) const {
  if (!forms_.Keeps() || scopes_.empty() || reference.hasBrackets) return nullptr;
  const TVarEntry* entry = ReadEntry(reference);
  if (!entry || entry->kind != kString) return nullptr;
  // Write updates every duplicate of the name in a scope, so the slot can be handed out for sole
  // writing only when no earlier entry shares the name. `found` refers to reference.binding, so
  // the computed Sole is remembered there for later calls.
  if (sole) {
    const Binding& found = Resolve(reference);
    if (found.sole == Binding::Sole::kUnknown) reference.binding.sole = SoleEntry(found, reference);
    if (found.sole != Binding::Sole::kYes) return nullptr;
  }
  return entry->reference.Slot();
}

Binding::Sole TVarHandlerStack::SoleEntry(const Binding& found, const Reference& reference) {
  const std::vector<TVarEntry>& entries = found.scope->entries_;
  // Only entries before the found one are checked, because the found entry is the last with the
  // name.
  const bool others =
      std::any_of(entries.begin(), entries.begin() + found.entry, [&](const TVarEntry& other) {
        return other.nameHash == reference.hash && SameName(other.name, reference.upperName);
      });
  return others ? Binding::Sole::kNo : Binding::Sole::kYes;
}

void TVarHandlerStack::StoreAnywhere(const Reference& reference, const TResultHandler& value) {
  // Pointer values rebind the target entries to the given cell instead of copying a value. If a
  // failure interrupts the store, error 9 is reported as well.
  const bool stored = EndsNormally([&] {
    if (scopes_.empty()) {
      ReportError(8);
      return;
    }
    const Place place = Locate(reference);
    TVarHandler* scope = nullptr;
    if (Target(place, &scope) == kNone || scope == nullptr) {
      ReportError(8);
      return;
    }
    if (value.kind == kPointer) {
      scope->SetTarget(reference, value.reference);
    } else {
      scope->Write(place, value);
    }
  });
  if (!stored) ReportError(9);
}

}  // namespace engine
