#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/form_policy.h"
#include "engine/name_index.h"
#include "engine/reference.h"
#include "engine/value.h"

namespace engine {

class RunContext;
class TextSlot;

inline constexpr int kGlobalScopeCapacity = 1000;
inline constexpr int kCallScopeCapacity = 100;
inline constexpr int kPoolSlots = 100;
inline constexpr std::size_t kMaxNameLength = 32;

namespace bindings {
// Counts the changes after which a name may mean another entry: a scope entering or leaving a
// chain, an entry added to or removed from a scope.
inline std::uint64_t epoch = 1;
}  // namespace bindings

inline void BindingsChanged() {
  ++bindings::epoch;
}

// One named variable of a scope.
struct TVarEntry {
  std::string name;  // upper-cased, at most kMaxNameLength characters
  std::uint32_t nameHash = 0;
  CellRef reference;
  std::string description;
  Kind kind = kNone;
  std::uint16_t slot = 0;  // 1..100 in the pool of its kind; 0 for none
};

// A reference with its subscripts evaluated: what one lookup or store works on. Subscripts are
// evaluated once per lookup, however many scopes the lookup visits, so nested subscripts cost one
// evaluation each.
struct Place {
  const Reference* reference;
  std::vector<std::int64_t> subscripts;
};

// One scope: a fixed table of entries whose values live in four pools of 100 slots.
class TVarHandler {
 public:
  // Dimension and subscript expressions are evaluated in `run`; `capacity` is 1000 or 100.
  TVarHandler(RunContext& run, int capacity);
  ~TVarHandler();
  TVarHandler(const TVarHandler&) = delete;
  TVarHandler& operator=(const TVarHandler&) = delete;

  // Ends the scope and opens it again, empty, as a new scope: references into it read as nothing.
  void Renew();

  // `declarator` is a name, or a name with "[dimension expressions]" making an array of `kind`.
  void Declare(std::string_view declarator, Kind kind, std::string description = {});
  void Declare(const Reference& declarator, Kind kind, std::string description = {});
  // An entry whose value lives in `storage` (host storage, or none for a fresh pointer).
  void BindEntry(CellRef storage, std::string_view name, Kind kind, std::string description = {});
  void SetString(std::string_view reference, const std::string& text);
  void SetInt(std::string_view reference, std::int32_t number);
  void SetFloat(std::string_view reference, double number);
  void SetBool(std::string_view reference, bool truth);
  void SetString(const Reference& reference, const std::string& text);
  void SetInt(const Reference& reference, std::int32_t number);
  void SetFloat(const Reference& reference, double number);
  void SetBool(const Reference& reference, bool truth);
  void SetTarget(std::string_view name, CellRef storage);
  void SetTarget(const Reference& name, CellRef storage);
  void Dispose(std::string_view name);

  // Positions count from 1 in declaration order; beyond the count: kNone and no reference.
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  Kind EntryKind(int position) const;
  CellRef EntryStorage(int position) const;
  const TVarEntry* EntryAt(int position) const;
  // The entry's value as a text (numbers in script form), for listings.
  std::string EntryValueText(int position) const;

  // The four slot pools.
  struct Pools;

 private:
  friend class TVarHandlerStack;

  CellRef TakeSlot(Kind kind, std::uint16_t& slot);
  void FreeSlot(Kind kind, std::uint16_t slot);
  Place Locate(const Reference& reference);
  // Stores a value of its own kind into every entry that `place` names.
  void Write(const Place& place, const TResultHandler& value);
  template <typename Apply>
  void ForEachMatch(const Place& place, Apply apply);
  // Keeps the chain's index of names, while the scope stands on a chain, in step with an entry that
  // comes or goes.
  void Indexed(const TVarEntry& entry) {
    if (index_) index_->Add(entry.nameHash, position_);
  }
  void Unindexed(const TVarEntry& entry) {
    if (index_) index_->Remove(entry.nameHash, position_);
  }

  RunContext& run_;
  const int capacity_;
  std::uint64_t serial_;
  std::vector<TVarEntry> entries_;
  std::unique_ptr<Pools> pools_;
  NameIndex* index_ = nullptr;  // the chain's, while the scope stands on it
  int position_ = -1;           // there
};

// The scope chain: the global scope first, then one scope per active call, innermost last.
// It does not own the scopes.
class TVarHandlerStack {
 public:
  // Whether the chain keeps what lookups find follows `forms`.
  explicit TVarHandlerStack(const FormPolicy& forms) : forms_(forms) {}
  TVarHandlerStack(const TVarHandlerStack&) = delete;
  TVarHandlerStack& operator=(const TVarHandlerStack&) = delete;

  void Push(TVarHandler& scope);
  void Pop();
  TVarHandler* Innermost() const { return scopes_.empty() ? nullptr : scopes_.back(); }
  int Depth() const { return static_cast<int>(scopes_.size()); }

  // Lookup for reading: the innermost scope that found the name, or the literal reading.
  TResultHandler FindValue(std::string_view reference);
  TResultHandler FindValue(const Reference& reference);
  // FindValue's kind alone; for a name without subscripts nothing is read.
  Kind FindKind(const Reference& reference);
  // FindValue of a float, int or bool variable named without subscripts, read straight into
  // `number`; false for any other reference, which FindValue then reads.
  bool FindNumber(const Reference& reference, long double& number);
  // Lookup for writing: only declared entries count; kNone and no scope when nothing holds it.
  Kind FindTarget(std::string_view reference, TVarHandler** scope);
  Kind FindTarget(const Reference& reference, TVarHandler** scope);
  // Stores `value` (of the target's kind) into the variable FindTarget finds. Reports 8 for an
  // unknown name and 9 when a run-time failure interrupts the store.
  void StoreValue(std::string_view reference, const TResultHandler& value);
  void StoreValue(const Reference& reference, const TResultHandler& value) {
    if (!StoreNumber(reference, value)) StoreAnywhere(reference, value);
  }
  // The text slot that the string variable `reference` (without subscripts) reads, or with
  // `sole` the slot StoreValue also writes alone; none for any other reference, and where the
  // policy keeps nothing.
  TextSlot* StringSlot(const Reference& reference, bool sole = false) const;
  // The cell a number stored into `reference` goes straight into (see StoreNumber), with the
  // variable's kind; none where StoreValue must do the work. Valid until the epoch changes.
  void* NumberTarget(const Reference& reference, Kind& kind) const;

 private:
  // The innermost scope holding an entry that `reference` names (the last such entry of it).
  const Binding& Resolve(const Reference& reference) const {
    const Binding& binding = reference.binding;
    if (Holds(binding)) return binding;
    return ResolveAnew(reference);
  }
  // Whether what `binding` remembers is still what its name means on this chain. Where the policy
  // keeps nothing, nothing is remembered and no binding holds.
  bool Holds(const Binding& binding) const {
    return binding.epoch == bindings::epoch && binding.chain == this;
  }
  const Binding& ResolveAnew(const Reference& reference) const;
  void KeepNumberCell(const Reference& reference) const;
  // The entry FindValue reads for `reference`; none when it reads the name as a literal.
  const TVarEntry* ReadEntry(const Reference& reference) const;
  // The innermost scope whose entry `place` names, with the kind a store there takes.
  Kind Target(const Place& place, TVarHandler** scope) const;
  Place Locate(const Reference& reference) const;
  // StoreValue of an int, float or bool into the cell NumberTarget gives for a variable of that
  // kind. False, with nothing stored, where StoreValue must do the work.
  bool StoreNumber(const Reference& reference, const TResultHandler& value) const;
  // Whether no entry of the found scope before the found one has the name.
  static Binding::Sole SoleEntry(const Binding& found, const Reference& reference);
  void StoreAnywhere(const Reference& reference, const TResultHandler& value);

  std::vector<TVarHandler*> scopes_;
  const FormPolicy& forms_;
  NameIndex index_;
  // A scope pushed while it stood on the chain already has two positions, which the index cannot
  // tell: lookups then walk the chain.
  bool indexed_ = true;
};

// The lookups and the store that every numeric read and assignment makes, inline.

inline const TVarEntry* TVarHandlerStack::ReadEntry(const Reference& reference) const {
  // The innermost declared entry wins, and a name that reads as a literal wins as soon as the
  // innermost scope lacks it.
  const Binding& found = Resolve(reference);
  const bool literal = reference.literalKind != kNone || reference.literalFails;
  if (found.scope == nullptr || (!found.innermost && literal)) return nullptr;
  return &found.scope->entries_[static_cast<size_t>(found.entry)];
}

inline bool TVarHandlerStack::FindNumber(const Reference& reference, long double& number) {
  const Binding& binding = reference.binding;
  if (binding.numberCell && Holds(binding)) {
    switch (binding.numberKind) {
      case kFloat:
        number = static_cast<long double>(*static_cast<const double*>(binding.numberCell));
        return true;
      case kInt:
        number = *static_cast<const std::int32_t*>(binding.numberCell);
        return true;
      default:
        number = *static_cast<const bool*>(binding.numberCell) ? 1 : 0;
        return true;
    }
  }
  if (scopes_.empty() || reference.hasBrackets) return false;
  const TVarEntry* entry = ReadEntry(reference);
  if (!entry) return false;
  switch (entry->kind) {
    case kFloat:
      // Through a double, as FindValue's result holds it.
      number = static_cast<long double>(static_cast<double>(entry->reference.ReadFloat()));
      return true;
    case kInt:
      number = entry->reference.ReadInt();
      return true;
    case kBool:
      number = entry->reference.ReadBool() ? 1 : 0;
      return true;
    default:
      return false;
  }
}

inline Kind TVarHandlerStack::FindKind(const Reference& reference) {
  if (reference.binding.numberCell && Holds(reference.binding)) return reference.binding.numberKind;
  if (scopes_.empty() || reference.hasBrackets) return FindValue(reference).kind;
  const TVarEntry* entry = ReadEntry(reference);
  return entry ? entry->kind : LiteralValue(reference).kind;
}

inline void* TVarHandlerStack::NumberTarget(const Reference& reference, Kind& kind) const {
  if (scopes_.empty()) return nullptr;
  const Binding& found = Resolve(reference);
  if (!found.numberCell) return nullptr;
  if (found.sole == Binding::Sole::kUnknown) reference.binding.sole = SoleEntry(found, reference);
  if (found.sole != Binding::Sole::kYes) return nullptr;
  kind = found.numberKind;
  return found.numberCell;
}

inline bool TVarHandlerStack::StoreNumber(const Reference& reference, const TResultHandler& value) const {
  Kind kind = kNone;
  void* const cell = NumberTarget(reference, kind);
  if (!cell || kind != value.kind) return false;
  switch (kind) {
    case kFloat:
      *static_cast<double*>(cell) = value.floatValue;
      return true;
    case kInt:
      *static_cast<std::int32_t*>(cell) = value.intValue;
      return true;
    default:
      *static_cast<bool*>(cell) = value.boolValue;
      return true;
  }
}

}  // namespace engine
