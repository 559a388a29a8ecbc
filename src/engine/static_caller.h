#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"
#include "engine/var_handler.h"

namespace engine {

class RunContext;
class TFunctionHolder;
struct TFunction;

inline constexpr int kMaxLibraries = 100;

// A procedure library: plain routines. The call routine gets the run it serves, the callee's scope
// with the arguments, the function name as declared and a result record whose kind is kNone on
// entry. The declare routine enters the library's functions into the function table and may
// declare host variables in the global scope.
using CallProcedure = void (*)(RunContext& run, TVarHandler& arguments, const std::string& name,
                               TResultHandler& result);
using DeclareProcedure = void (*)(TFunctionHolder& functions, TVarHandler& global);
// An object library: routines bound to the object they belong to.
using CallMethod = std::function<void(RunContext& run, TVarHandler& arguments, const std::string& name,
                                      TResultHandler& result)>;
using DeclareMethod = std::function<void(TFunctionHolder& functions, TVarHandler& global)>;

// The host libraries of one program and the dispatch of library calls.
class TStaticCaller {
 public:
  explicit TStaticCaller(RunContext& run) : run_(run) {}

  // Each returns false after reporting 25 when 100 libraries of that sort are registered.
  bool RegisterLibrary(CallProcedure call, DeclareProcedure declare, std::string name);
  bool RegisterLibraryObject(std::string name, CallMethod call, DeclareMethod declare);
  // Registers and runs the declare method at once.
  bool AddLibraryObject(std::string name, CallMethod call, DeclareMethod declare);
  // Declare routines of the procedure libraries, then of the object libraries, in order.
  // Failures raised by a declare routine reach the caller.
  void DeclareLibraries();
  // Calls every library registered under the library name of `function`; failures end the dispatch.
  void CallStatic(const TFunction& function, TResultHandler& result);

  int ProcedureCount() const { return static_cast<int>(procedures_.size()); }
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  RunContext& Context() { return run_; }

 private:
  struct Procedure {
    CallProcedure call;
    DeclareProcedure declare;
    std::string name;
  };
  struct Object {
    CallMethod call;
    DeclareMethod declare;
    std::string name;
  };

  RunContext& run_;
  std::vector<Procedure> procedures_;
  std::vector<Object> objects_;
};

// Inside declare routines. The returned entry's Params and Doc are for the routine to set.
TFunction& DeclareStaticFunction(TFunctionHolder& functions, std::string_view name, std::string_view library);
void DeclareStringVar(TVarHandler& scope, std::string_view name, const std::string& text,
                      std::string description = {});
void DeclareIntVar(TVarHandler& scope, std::string_view name, std::int32_t value,
                   std::string description = {});
void DeclareFloatVar(TVarHandler& scope, std::string_view name, double value, std::string description = {});
// The variable's value lives in the host's `storage`, e.g. BindHostVar(scope, &canClose, "canclose", kBool).
void BindHostVar(TVarHandler& scope, CellRef storage, std::string_view name, Kind kind);

// Argument getters: positions from 1 in parameter order. Unusable arguments report the getter's
// error and give 0, false or the empty text.
std::int32_t ParamInt(TVarHandler& arguments, int position);
double ParamFloat(TVarHandler& arguments, int position);
bool ParamBool(TVarHandler& arguments, int position);
std::string ParamString(TVarHandler& arguments, int position);
// ParamString without a copy where the argument is a string variable: its text, shared until
// either side changes it.
std::shared_ptr<const std::string> ParamStringShared(TVarHandler& arguments, int position);
std::string ParamFunction(TVarHandler& arguments, int position);
std::string ParamFloatArray(TVarHandler& arguments, int position);
std::string ParamIntArray(TVarHandler& arguments, int position);
std::string ParamStringArray(TVarHandler& arguments, int position);
std::string ParamBoolArray(TVarHandler& arguments, int position);
// The argument's storage (the caller's own variable for var and pointer parameters).
CellRef ParamRef(TVarHandler& arguments, int position);

// Result setters: value and kind.
void ResultInt(TResultHandler& result, std::int32_t value);
void ResultFloat(TResultHandler& result, double value);
void ResultBool(TResultHandler& result, bool value);
void ResultString(TResultHandler& result, std::string text);
void ResultNone(TResultHandler& result);
void ResultStringArray(TResultHandler& result, std::string text);
void ResultFloatArray(TResultHandler& result, std::string text);
void ResultIntArray(TResultHandler& result, std::string text);
void ResultBoolArray(TResultHandler& result, std::string text);

}  // namespace engine
