/*
 * Connects host libraries to scripts. A library registers a call routine and an optional declare
 * routine under a name, either as plain procedures or as object callables, with at most
 * kMaxLibraries of each. DeclareLibraries lets every library add its functions and variables.
 * CallStatic sends a library function call to every registered routine whose name matches the
 * function's library, passing the innermost scope as the arguments. The Param helpers read
 * arguments by position, with kind checks and numbered errors, and the Result helpers set a
 * result's kind and value.
 */
#include "engine/static_caller.h"

#include "common/failure.h"
#include "engine/conversions.h"
#include "engine/function_holder.h"
#include "engine/messages.h"
#include "engine/run_context.h"
#include "engine/run_time_failure.h"
#include "engine/text_slot.h"

namespace engine {

bool TStaticCaller::RegisterLibrary(CallProcedure call, DeclareProcedure declare, std::string name) {
  // When the procedure table is full, error 25 is reported and nothing is added.
  if (ProcedureCount() >= kMaxLibraries) {
    ReportError(25);
    return false;
  }
  procedures_.push_back({call, declare, std::move(name)});
  return true;
}

bool TStaticCaller::RegisterLibraryObject(std::string name, CallMethod call, DeclareMethod declare) {
  if (ObjectCount() >= kMaxLibraries) {
    ReportError(25);
    return false;
  }
  objects_.push_back({std::move(call), std::move(declare), std::move(name)});
  return true;
}

bool TStaticCaller::AddLibraryObject(std::string name, CallMethod call, DeclareMethod declare) {
  if (!RegisterLibraryObject(std::move(name), std::move(call), std::move(declare))) return false;
  // Unlike RegisterLibraryObject, this runs the new object's declare routine immediately.
  if (objects_.back().declare) objects_.back().declare(run_.Functions(), run_.GlobalScope());
  return true;
}

void TStaticCaller::DeclareLibraries() {
  // Declare routines may register further libraries: walk by index.
  for (size_t i = 0; i < procedures_.size(); ++i) {
    if (procedures_[i].declare) procedures_[i].declare(run_.Functions(), run_.GlobalScope());
  }
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i].declare) {
      // The callable is copied out because a declare routine may register further objects. The
      // push_back could then move objects_ and destroy the callable while it runs.
      const DeclareMethod declare = objects_[i].declare;
      declare(run_.Functions(), run_.GlobalScope());
    }
  }
}

void TStaticCaller::CallStatic(const TFunction& function, TResultHandler& result) {
  TVarHandler* const callee = run_.ScopeChain().Innermost();
  result = TResultHandler();
  // The callee's arguments are in the innermost scope. With no scope at all, error 18 is reported
  // and the result is left empty.
  if (!callee) {
    ReportError(18);
    return;
  }
  TVarHandler& arguments = *callee;
  // Copies, so the name and library stay valid whatever the routines do to the function table.
  const std::string name = function.name;
  const std::string library = function.library;
  // A run-time failure ends the library call; the result stays as written so far.
  EndsNormally([&] {
    // Every matching procedure and then every matching object is called with the same result, so a
    // later routine can overwrite what an earlier one wrote.
    for (size_t i = 0; i < procedures_.size(); ++i) {
      if (procedures_[i].name == library && procedures_[i].call) {
        procedures_[i].call(run_, arguments, name, result);
      }
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i].name == library && objects_[i].call) {
        const CallMethod call = objects_[i].call;
        call(run_, arguments, name, result);
      }
    }
  });
}

TFunction& DeclareStaticFunction(TFunctionHolder& functions, std::string_view name,
                                 std::string_view library) {
  return functions.AddLibraryFunction(name, library);
}

void DeclareStringVar(TVarHandler& scope, std::string_view name, const std::string& text,
                      std::string description) {
  scope.Declare(name, kString, std::move(description));
  scope.SetString(name, text);
}

void DeclareIntVar(TVarHandler& scope, std::string_view name, std::int32_t value, std::string description) {
  scope.Declare(name, kInt, std::move(description));
  scope.SetInt(name, value);
}

void DeclareFloatVar(TVarHandler& scope, std::string_view name, double value, std::string description) {
  scope.Declare(name, kFloat, std::move(description));
  scope.SetFloat(name, value);
}

void BindHostVar(TVarHandler& scope, CellRef storage, std::string_view name, Kind kind) {
  scope.BindEntry(storage, name, kind);
}

namespace {

// The argument entry at `position`, with its kind and storage.
struct Argument {
  Kind kind;
  CellRef cell;
};

Argument ArgumentAt(TVarHandler& arguments, int position) {
  return {arguments.EntryKind(position), arguments.EntryStorage(position)};
}

std::string ArrayParam(TVarHandler& arguments, int position, Kind wanted, Kind alsoAccepted, int error) {
  const Argument argument = ArgumentAt(arguments, position);
  // Accepts the wanted kind, one other accepted kind, or a pointer, and reads the argument as
  // text; any other kind reports `error` and returns an empty string. Passing the same kind twice
  // accepts only that kind and pointers.
  if (argument.kind == wanted || argument.kind == alsoAccepted || argument.kind == kPointer) {
    return argument.cell.ReadText();
  }
  ReportError(error);
  return {};
}

// Number parameters refuse a string argument; text and truth parameters convert it.
enum class StringArgument { kRefused, kTaken };

// A scalar parameter takes any number, truth value or pointer argument, read as the parameter's type.
template <typename Result>
Result ScalarParam(TVarHandler& arguments, int position, StringArgument strings, int error,
                   Result (CellRef::*read)() const) {
  const Argument argument = ArgumentAt(arguments, position);
  switch (argument.kind) {
    case kString:
      // A refused string falls out of the switch to the error. For example, ParamInt on a string
      // argument reports 15 and returns 0.
      if (strings == StringArgument::kRefused) break;
      [[fallthrough]];
    case kInt:
    case kFloat:
    case kBool:
    case kPointer:
      return (argument.cell.*read)();
    default:
      break;
  }
  ReportError(error);
  return Result();
}

}  // namespace

std::int32_t ParamInt(TVarHandler& arguments, int position) {
  return ScalarParam(arguments, position, StringArgument::kRefused, 15, &CellRef::ReadInt);
}

double ParamFloat(TVarHandler& arguments, int position) {
  return static_cast<double>(
      ScalarParam(arguments, position, StringArgument::kRefused, 16, &CellRef::ReadFloat));
}

bool ParamBool(TVarHandler& arguments, int position) {
  return ScalarParam(arguments, position, StringArgument::kTaken, 17, &CellRef::ReadBool);
}

std::string ParamString(TVarHandler& arguments, int position) {
  return ScalarParam(arguments, position, StringArgument::kTaken, 14, &CellRef::ReadText);
}

std::shared_ptr<const std::string> ParamStringShared(TVarHandler& arguments, int position) {
  const Argument argument = ArgumentAt(arguments, position);
  // A string argument backed by a text slot shares the stored text instead of copying it. Any
  // other argument is read through ParamString, with its conversions and error, into a new shared
  // string.
  if (argument.kind == kString) {
    if (TextSlot* slot = argument.cell.Slot()) return slot->Shared();
  }
  return std::make_shared<const std::string>(ParamString(arguments, position));
}

std::string ParamFunction(TVarHandler& arguments, int position) {
  return ArrayParam(arguments, position, kFunction, kFunction, 26);
}
std::string ParamFloatArray(TVarHandler& arguments, int position) {
  return ArrayParam(arguments, position, kFloatArray, kIntArray, 42);
}
std::string ParamIntArray(TVarHandler& arguments, int position) {
  return ArrayParam(arguments, position, kIntArray, kIntArray, 43);
}
std::string ParamStringArray(TVarHandler& arguments, int position) {
  return ArrayParam(arguments, position, kStringArray, kStringArray, 44);
}
std::string ParamBoolArray(TVarHandler& arguments, int position) {
  return ArrayParam(arguments, position, kBoolArray, kBoolArray, 45);
}

CellRef ParamRef(TVarHandler& arguments, int position) {
  // There is no kind check; the storage is returned as it is.
  return arguments.EntryStorage(position);
}

namespace {

// Array results travel as text, like strings, and differ only in kind.
void SetText(TResultHandler& result, Kind kind, std::string text) {
  result.kind = kind;
  result.stringValue = std::move(text);
}

}  // namespace

void ResultInt(TResultHandler& result, std::int32_t value) {
  result.kind = kInt;
  result.intValue = value;
}
void ResultFloat(TResultHandler& result, double value) {
  result.kind = kFloat;
  result.floatValue = value;
}
void ResultBool(TResultHandler& result, bool value) {
  result.kind = kBool;
  result.boolValue = value;
}
void ResultString(TResultHandler& result, std::string text) {
  SetText(result, kString, std::move(text));
}
void ResultNone(TResultHandler& result) {
  // Only the kind changes; any value already in the result stays in place.
  result.kind = kNone;
}
void ResultStringArray(TResultHandler& result, std::string text) {
  SetText(result, kStringArray, std::move(text));
}
void ResultFloatArray(TResultHandler& result, std::string text) {
  SetText(result, kFloatArray, std::move(text));
}
void ResultIntArray(TResultHandler& result, std::string text) {
  SetText(result, kIntArray, std::move(text));
}
void ResultBoolArray(TResultHandler& result, std::string text) {
  SetText(result, kBoolArray, std::move(text));
}

}  // namespace engine
