#include "engine/function_call.h"

#include "common/failure.h"
#include "engine/call_machinery.h"
#include "engine/call_site.h"
#include "engine/conversions.h"
#include "engine/expression_forms.h"
#include "engine/expression_parser.h"
#include "engine/function_holder.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/parameters.h"
#include "engine/reference.h"
#include "engine/run_context.h"
#include "engine/run_time_failure.h"
#include "engine/statement.h"
#include "engine/static_caller.h"
#include "engine/text_slot.h"
#include "engine/text_split.h"

namespace engine {
namespace {

// An element has no cell of its own: binding the array's text as a number or text variable would let
// the callee overwrite the whole array.
bool IsArrayElement(TVarHandlerStack& chain, const std::string& argument) {
  const size_t open = argument.find('[');
  return open != std::string::npos &&
         IsArrayKind(chain.FindValue(std::string_view(argument).substr(0, open)).kind);
}

// Function and array parameters take the text of a variable of their own kind or of a string
// variable; any other argument is error `error`.
void CopyVariableText(RunContext& run, const Expression& argument, Kind kind, const CellRef& cell,
                      int error) {
  const TResultHandler found = run.ScopeChain().FindValue(*argument.AsReference(run.Forms()));
  if (found.kind == kString || found.kind == kind) {
    cell.WriteText(found.stringValue);
  } else {
    ReportError(error);
  }
}

// A string parameter whose argument is a string variable shares the variable's text until either
// changes: a by-value parameter costs no copy of a long text. False where the argument is no such
// variable.
bool ShareText(RunContext& run, const Expression& argument, const CellRef& cell) {
  TextSlot* const parameter = cell.Slot();
  if (!parameter) return false;
  const auto form = argument.Text(run.Forms());
  if (form->parts.size() != 1 || form->parts[0].type != Operand::kName) return false;
  TextSlot* const source = run.ScopeChain().StringSlot(*form->parts[0].reference);
  if (!source) return false;
  parameter->Share(*source);
  return true;
}

// Binds argument `argument` to parameter `position` (from 1) of the call's scope.
void BindParameter(TFunctionCall& call, const Parameter& parameter, int position,
                   const Expression& argument) {
  RunContext& run = call.run;
  TVarHandlerStack& chain = run.ScopeChain();
  if (parameter.byReference) {
    const TResultHandler found = chain.FindValue(*argument.AsReference(run.Forms()));
    if (found.reference.cell() == nullptr || IsArrayElement(chain, argument.text())) {
      ReportError(49);
      return;
    }
    if (found.kind == parameter.kind) {
      call.scope.BindEntry(found.reference, parameter.name, parameter.kind);
    } else if (parameter.kind != kNone && found.kind == ArrayKindOf(parameter.kind)) {
      call.scope.BindEntry(found.reference, parameter.name.substr(0, parameter.name.find('[')), found.kind);
    } else {
      ReportError(50);
    }
    return;
  }
  if (parameter.kind == kNone) {
    ReportError(4);
  } else if (parameter.name.empty()) {
    ReportError(5);
  } else {
    call.scope.Declare(*parameter.declarator, parameter.kind);
  }
  TExpressionParser parser(run);
  const CellRef cell = call.scope.EntryStorage(position);
  const Kind kind = call.scope.EntryKind(position);
  switch (kind) {
    case kString:
      if (!ShareText(run, argument, cell)) cell.WriteText(parser.EvaluateText(argument));
      break;
    case kFloat:
      cell.WriteFloat(static_cast<double>(parser.Evaluate(argument)));
      break;
    case kInt:
      cell.WriteInt(RoundToInt32(parser.Evaluate(argument)));
      break;
    case kBool:
      cell.WriteBool(IsTrue(parser.Evaluate(argument)));
      break;
    case kFunction:
      CopyVariableText(run, argument, kFunction, cell, 29);
      break;
    case kPointer: {
      bool ok = true;
      const CellRef target = PointerSource(run, argument, ok);
      if (ok) call.scope.SetTarget(call.scope.EntryAt(position)->name, target);
      break;
    }
    case kNone:
      ReportError(21);
      break;
    default:
      CopyVariableText(run, argument, kind, cell, 41);
      break;
  }
}

// Checks the counts and binds every parameter; false when the call must end.
bool BindParameters(TFunctionCall& call, TFunction& function, const CallSite& site) {
  const auto list = function.Parameters(call.run.Forms());
  const int parameters = list->count;
  const int arguments = parameters == 0 ? (site.severalFields ? 1 : 0) : site.fieldCount;
  if (parameters != arguments) {
    ReportError(13);
    return false;
  }
  if (parameters == 0) return true;
  static const Expression kNoArgument;
  for (int i = 0; i < parameters; ++i) {
    const size_t index = static_cast<size_t>(i);
    const Expression& argument = index < site.fields.size() ? site.fields[index] : kNoArgument;
    if (index < list->parameters.size()) BindParameter(call, list->parameters[index], i + 1, argument);
  }
  return true;
}

void RunStatements(TFunctionCall& call, TFunction& function) {
  RunContext& run = call.run;
  // The list may grow while it runs (RunMain appends main()): walk it by index.
  for (size_t i = 0; i < function.statements.size(); ++i) {
    if (call.exitFlag) {
      call.exitFlag = false;
      break;
    }
    if (run.Halted) break;
    run.CallHook();
    const auto tree = function.Statement(i, run.Forms());
    const SourceScope source(function.StatementSource(i, tree->Text()));
    Execute(call, tree->Root());
  }
}

// Binds, pushes the scope and runs the body. `pushed` tells the caller to pop the scope.
void RunCall(TFunctionCall& call, const CallSite& site, bool& pushed) {
  RunContext& run = call.run;
  if (!call.function) call.function = run.Functions().FindFunction(call.name);
  if (!call.function) {
    ReportError(19);
    return;
  }
  TFunction& function = *call.function;
  if (!BindParameters(call, function, site)) return;
  run.ScopeChain().Push(call.scope);
  pushed = true;
  if (function.kind != kLibraryFunction) {
    RunStatements(call, function);
    return;
  }
  if (call.exitFlag) {
    call.exitFlag = false;
    return;
  }
  if (run.Halted) return;
  run.CallHook();
  run.StaticCaller().CallStatic(function, call.result);
}

// Pops the call's scope and frees the call however the call ends.
class CallGuard {
 public:
  CallGuard(TFunctionCallStack& calls, TFunctionCall& call) : calls_(calls), call_(call) {}
  ~CallGuard() {
    if (pushed) RemoveScope(call_.run.ScopeChain(), call_.scope);
    calls_.End();
  }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

  bool pushed = false;

 private:
  static void RemoveScope(TVarHandlerStack& chain, TVarHandler& scope) {
    if (chain.Innermost() == &scope) chain.Pop();
  }

  TFunctionCallStack& calls_;
  TFunctionCall& call_;
};

// Opens the frame of a call; none when the program has halted. Calls nested too deep end the run.
TFunctionCall* BeginCall(TFunctionCallStack& calls, TFunction* function, std::string_view name) {
  RunContext& run = calls.Context();
  if (run.Halted) return nullptr;
  run.CallHook();
  if (calls.Depth() >= kMaxCalls) {
    ReportError(20);
    throw NestingLimit();
  }
  TFunctionCall& call = calls.Begin(name);
  call.function = function;
  return &call;
}

}  // namespace

CellRef PointerSource(RunContext& run, const Expression& source, bool& ok) {
  ok = true;
  const size_t open = source.text().find('(');
  if (open == 0) return {};
  if (open != std::string_view::npos) {
    CallFunction(run.CallStack(), *source.AsCall(run.Forms()));
    const TResultHandler& result = LastCallResult();
    if (result.kind == kPointer) return result.reference;
    ReportError(54);
    return {};
  }
  const TResultHandler value = run.ScopeChain().FindValue(*source.AsReference(run.Forms()));
  if (value.kind == kNone) {
    ReportError(8);
    ok = false;
  }
  return value.reference;
}

TFunctionCall::TFunctionCall(RunContext& context, std::string_view calledName)
    : scope(context, kCallScopeCapacity), name(calledName), run(context) {}

void TFunctionCall::Reopen(std::string_view calledName) {
  result = TResultHandler();
  breakFlag = false;
  exitFlag = false;
  name.assign(calledName);
  function = nullptr;
}

TFunctionCallStack::~TFunctionCallStack() {
  while (!calls_.empty()) calls_.pop_back();
}

TFunctionCall& TFunctionCallStack::Begin(std::string_view name) {
  if (spare_.empty()) {
    calls_.push_back(std::make_unique<TFunctionCall>(run_, name));
  } else {
    calls_.push_back(std::move(spare_.back()));
    spare_.pop_back();
    calls_.back()->Reopen(name);
  }
  return *calls_.back();
}

void TFunctionCallStack::End() {
  if (calls_.empty()) return;
  std::unique_ptr<TFunctionCall> ended = std::move(calls_.back());
  calls_.pop_back();
  constexpr size_t kSpareFrames = 64;
  if (spare_.size() >= kSpareFrames) return;
  ended->scope.Renew();
  spare_.push_back(std::move(ended));
}

TFunctionCall* CurrentCall(TFunctionCallStack& calls) {
  return calls.Innermost();
}

TResultHandler& LastCallResult() {
  static TResultHandler result;
  return result;
}

void CallResolved(TFunctionCallStack& calls, TFunction* function, const CallSite& site) {
  TFunctionCall* const call = BeginCall(calls, function, site.name);
  if (call == nullptr) return;
  CallGuard guard(calls, *call);
  // A run-time failure ends the call silently; the result is what it stored so far.
  EndsNormally([&] { RunCall(*call, site, guard.pushed); });
  // Also for a library call that never reached its routine: a stale result would be wrong.
  LastCallResult() = call->result;
}

void CallFunction(TFunctionCallStack& calls, std::string_view name, std::string_view arguments) {
  CallFunction(calls, CallSite(name, arguments));
}

void CallFunction(TFunctionCallStack& calls, const CallSite& site) {
  CallResolved(calls, site.Resolve(calls.Context()), site);
}

void StartKeptCall(TFunctionCallStack& calls, TFunction* function, std::string_view name) {
  TFunctionCall* const call = BeginCall(calls, function, name);
  if (call == nullptr) return;
  bool pushed = false;
  RunCall(*call, CallSite(name, {}), pushed);
  LastCallResult() = call->result;
}

void ExecuteStatement(TFunctionCall& call, std::string_view text) {
  RunOnLargeStack([&] {
    RunForHost([&] {
      const std::shared_ptr<const StatementTree> tree = call.run.HandlerStatement(text);
      Execute(call, tree->Root());
    });
  });
}

}  // namespace engine
