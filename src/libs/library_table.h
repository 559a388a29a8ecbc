#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/function_holder.h"
#include "engine/run_context.h"
#include "engine/static_caller.h"

// The shape every standard library shares: a table of functions in declaration order, a declare
// routine that enters the table, and a call routine that runs the row whose name matches.
namespace libs {

// Libraries are written in the engine's vocabulary: values, handlers, the run and its host.
using namespace engine;

// One library call: where the arguments are and where the result goes.
struct LibraryCall {
  RunContext& run;
  TVarHandler& arguments;
  TResultHandler& result;

  std::int32_t Int(int position) { return ParamInt(arguments, position); }
  double Float(int position) { return ParamFloat(arguments, position); }
  std::string String(int position) { return ParamString(arguments, position); }
  // String's text, without a copy where the argument is a string variable.
  std::shared_ptr<const std::string> SharedString(int position) {
    return ParamStringShared(arguments, position);
  }
  CellRef Ref(int position) { return ParamRef(arguments, position); }
  Host& host() { return run.host(); }
};

struct LibraryFunction {
  const char* name;
  const char* params;
  const char* doc;
  void (*run)(LibraryCall& call);
};

void DeclareFunctions(TFunctionHolder& table, const char* library,
                      std::span<const LibraryFunction> functions);

// Runs the function called `name` (compared exactly); an unknown name leaves the result alone.
void CallFunction(std::span<const LibraryFunction> functions, const std::string& name, LibraryCall& call);

// Registers a library whose routines serve `Functions` under the name `Library`.
template <const auto& Functions, const char* Library>
void RegisterTable(TStaticCaller& caller) {
  caller.RegisterLibrary(
      [](RunContext& run, TVarHandler& arguments, const std::string& name, TResultHandler& result) {
        LibraryCall call{run, arguments, result};
        CallFunction(Functions, name, call);
      },
      [](TFunctionHolder& table, TVarHandler&) { DeclareFunctions(table, Library, Functions); }, Library);
}

// Moves the caller's int variable (a "var int" parameter at `position`) by `amount`, in 32-bit two's
// complement.
void AddToVariable(LibraryCall& call, int position, std::int64_t amount);

// A one-dimensional string array holding `elements` from index 0.
std::string StringArrayText(const std::vector<std::string>& elements);

}  // namespace libs
