#pragma once

#include <string_view>

#include "engine/value.h"

// Calls with a function already resolved, for the program object.
namespace engine {

class Expression;
class TFunctionCallStack;
class RunContext;
struct CallSite;
struct TFunction;

// CallFunction for a known function (outerdeclarations is in no table).
void CallResolved(TFunctionCallStack& calls, TFunction* function, const CallSite& site);
// A call whose frame and scope stay after it ran; failures are not caught.
void StartKeptCall(TFunctionCallStack& calls, TFunction* function, std::string_view name);
// The storage a pointer takes from `source`: a variable's storage, a call's pointer result (else
// error 54 and none), none for numbers and parenthesised texts. `ok` is false after error 8.
CellRef PointerSource(RunContext& run, const Expression& source, bool& ok);

}  // namespace engine
