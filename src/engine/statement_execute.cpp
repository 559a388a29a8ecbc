/*
 * Runs a parsed statement tree inside one function call. Execute builds a short-lived Executor
 * that holds references to the call, its run context, an expression parser and the run's form
 * policy. Run dispatches on the node's form and recurses into child statements, which are parsed
 * on demand through their FormSlot. Loops, switch and blocks share the call's breakFlag and
 * exitFlag: break sets breakFlag, each loop or switch clears it before its first round and again
 * when it stops, and a block only stops on it. Each statement updates the current place for
 * reports and calls the run hook.
 */
#include <type_traits>

#include "engine/call_machinery.h"
#include "engine/call_site.h"
#include "engine/conversions.h"
#include "engine/expression_parser.h"
#include "engine/function_call.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/reference.h"
#include "engine/run_context.h"
#include "engine/statement.h"
#include "engine/static_caller.h"

namespace engine {
namespace {

// True once an exit statement has run in this call or the run was halted. Every loop, switch and
// block tests it before each round, and exitFlag is never cleared here, so an exit ends all
// enclosing levels.
bool StopsRound(const TFunctionCall& call) {
  return call.exitFlag || call.run.Halted;
}

// Clears a set break flag and says the loop must stop.
bool BreakTaken(TFunctionCall& call) {
  // Loops and switch call this, so a break is consumed by the innermost of them. Block tests the
  // flag without clearing it, so the break passes up to that loop.
  if (!call.breakFlag) return false;
  call.breakFlag = false;
  return true;
}

class Executor {
 public:
  explicit Executor(TFunctionCall& call)
      : call_(call), run_(call.run), parser_(call.run), forms_(call.run.Forms()) {}

  // Stack space is checked first because nested statements recurse through here. A halted run
  // skips the hook, the trace and the statement.
  void Run(const StatementNode& node) {
    CheckStackSpace();
    if (run_.Halted) return;
    run_.CallHook();
    // The trace comes before the exitFlag test, so with diagnostics on, statements that an earlier
    // exit skips are still traced.
    if (ScriptDiagnostics()) AppendTrace(node.text);
    // The place changes only when the text lies inside the current source; a rewritten for step
    // keeps the place of its enclosing for.
    const StatementScope place(node.text);
    if (call_.exitFlag) return;
    switch (node.form) {
      case Form::kEmpty:
        break;
      case Form::kCall:
        CallFunction(run_.CallStack(), *node.first.AsCall(forms_));
        break;
      case Form::kAssignment:
        Assign(*node.first.AsReference(forms_), node.second);
        break;
      case Form::kIf:
        // children[0] is the then branch; a kIf node has no else child.
        if (parser_.EvaluateCondition(node.first)) Run(node.children[0]);
        break;
      case Form::kIfElse:
        // The parser always adds a second child for kIfElse, possibly an empty one, so index 1
        // exists.
        Run(node.children[parser_.EvaluateCondition(node.first) ? 0 : 1]);
        break;
      case Form::kFor:
        For(node);
        break;
      case Form::kWhile:
        While(node);
        break;
      case Form::kDo:
        Do(node);
        break;
      case Form::kSwitch:
        Switch(node);
        break;
      case Form::kReturn:
        Return(node.first);
        break;
      case Form::kReturnPointer: {
        bool ok = true;
        // Replaces the call's result with a new pointer result to the cell found; like return,
        // this does not stop the function.
        const CellRef target = PointerSource(run_, node.first, ok);
        call_.result = TResultHandler();
        call_.result.kind = kPointer;
        call_.result.reference = target;
        break;
      }
      case Form::kBreak:
        // Only sets the flag; the enclosing Block stops on it, and the nearest loop or switch
        // clears it.
        call_.breakFlag = true;
        break;
      case Form::kExit:
        call_.exitFlag = true;
        break;
      case Form::kProcessMessages:
        run_.CallHookAlways();
        break;
      case Form::kBlock:
        Block(node);
        break;
      case Form::kDeclaration:
        Declare(node);
        break;
      case Form::kExport:
        Export(node.first);
        break;
      case Form::kDispose:
        Dispose(node.first);
        break;
    }
  }

 private:
  // A statement inside another, taken apart the first time it runs (every time, when plain).
  void Run(const ChildStatement& child) {
    // A kept node is reused as it is. Otherwise Get parses child.text with the child's own
    // scanner, which is Plain() for a rewritten for step because that text lies outside the
    // indexed text.
    if (const StatementNode* kept = child.node.kept()) return Run(*kept);
    Run(*child.node.Get(forms_, [&child] { return ParseStatement(child.text, *child.scanner); }));
  }

  // Children are init, step, body (see Parser::For), so each round runs the body before the step.
  // A malformed header reports error 23 but still runs, with three empty parts.
  void For(const StatementNode& node) {
    if (node.flag) ReportError(23);
    Run(node.children[0]);
    bool condition = parser_.EvaluateCondition(node.first);
    // Cleared after init and the first condition, so a break left by either cannot end the loop
    // before its first round.
    call_.breakFlag = false;
    while (condition) {
      // Break is tested only at the top of a round, after the step and condition have run. For
      // example, in for(i=0;i<3;i++){break}, the body sets the flag, the step makes i 1, the
      // condition holds, and the loop stops here with i at 1.
      if (BreakTaken(call_) || StopsRound(call_)) break;
      run_.CallHook();
      Run(node.children[2]);
      Run(node.children[1]);
      condition = parser_.EvaluateCondition(node.first);
    }
  }

  // Same round shape as For, without init or step. A break in the body is seen only after the
  // condition is evaluated again.
  void While(const StatementNode& node) {
    bool condition = parser_.EvaluateCondition(node.first);
    call_.breakFlag = false;
    while (condition) {
      if (BreakTaken(call_) || StopsRound(call_)) break;
      run_.CallHook();
      Run(node.children[0]);
      condition = parser_.EvaluateCondition(node.first);
    }
  }

  // Repeats while the condition is false: the body runs until the condition becomes true.
  void Do(const StatementNode& node) {
    // This first value is discarded, so the body runs at least once unless the run has already
    // stopped.
    parser_.EvaluateCondition(node.first);
    call_.breakFlag = false;
    while (true) {
      if (BreakTaken(call_) || StopsRound(call_)) break;
      run_.CallHook();
      Run(node.children[0]);
      // The loop stops when the condition turns true. For example, with i starting at 0, a body
      // that adds 1 and the condition i>2, the body runs three times (i becomes 1, 2, 3).
      if (parser_.EvaluateCondition(node.first)) break;
    }
  }

  // Each well-formed case is compared on its own, in list order, so several matching cases all
  // run. A break in one of them stops the rest of the list.
  void Switch(const StatementNode& node) {
    const TResultHandler value = parser_.EvaluateAny(node.first);
    call_.breakFlag = false;
    for (const SwitchCase& entry : node.cases) {
      if (BreakTaken(call_) || StopsRound(call_)) break;
      run_.CallHook();
      if (!entry.wellFormed) {
        // A piece without ':' reports error 24, and the remaining cases still run.
        ReportError(24);
        continue;
      }
      bool matches = false;
      // The comparison follows the switch value's kind; any kind not listed matches nothing.
      switch (value.kind) {
        case kString:
          matches = parser_.EvaluateText(entry.value) == value.stringValue;
          break;
        case kFloat:
          matches = parser_.Evaluate(entry.value) == static_cast<long double>(value.floatValue);
          break;
        case kBool:
          // A truth value compares as 1 or 0 with the case's numeric value, so a case value of 1
          // matches true.
          matches = parser_.Evaluate(entry.value) == (value.boolValue ? 1 : 0);
          break;
        default:
          break;
      }
      if (matches) Run(entry.statement);
    }
  }

  void Block(const StatementNode& node) {
    for (const ChildStatement& piece : node.children) {
      if (call_.breakFlag || StopsRound(call_)) break;
      run_.CallHook();
      Run(piece);
    }
  }

  // `return` keeps the function running; only its value is recorded.
  void Return(const Expression& expression) {
    // A number is tried first. A nonzero code leads to the fallbacks: an array-kind variable is
    // returned whole, an expression containing '=' becomes a string comparison, and anything else
    // is evaluated as text.
    int code = 0;
    const long double value = parser_.EvaluateChecked(expression, code);
    TResultHandler result;
    if (code == 0) {
      result.kind = kFloat;
      result.floatValue = static_cast<double>(value);
    } else {
      const TResultHandler found = run_.ScopeChain().FindValue(*expression.AsReference(forms_));
      if (IsArrayKind(found.kind)) {
        result = found;
      } else if (expression.text().find('=') != std::string::npos) {
        result.kind = kBool;
        result.boolValue = parser_.StringCompare(expression);
      } else {
        result.kind = kString;
        result.stringValue = parser_.EvaluateText(expression);
      }
    }
    call_.result = std::move(result);
  }

  // A number into a number variable whose cell the lookup remembers: the target found once and the
  // value written in place, unless evaluating it changed what names mean.
  bool AssignNumber(const Reference& target, const Expression& source) {
    Kind kind = kNone;
    void* const cell = run_.ScopeChain().NumberTarget(target, kind);
    // A null cell means this path does not apply, and Assign falls back to the general lookup.
    if (!cell) return false;
    // The epoch is read before the source is evaluated. PutNumber compares it afterwards, because
    // an evaluation that changed name bindings can leave the cell pointer no longer belonging to
    // the target.
    const std::uint64_t epoch = bindings::epoch;
    switch (kind) {
      case kFloat:
        PutNumber(target, cell, epoch, static_cast<double>(parser_.Evaluate(source)));
        break;
      case kInt:
        PutNumber(target, cell, epoch, RoundToInt32(parser_.Evaluate(source)));
        break;
      default:
        // Kinds other than float and int are written as a truth value.
        PutNumber(target, cell, epoch, parser_.EvaluateCondition(source));
        break;
    }
    return true;
  }

  template <typename Number>
  void PutNumber(const Reference& target, void* cell, std::uint64_t epoch, Number number) {
    // With an unchanged epoch the cell is written directly as Number. Otherwise the number is
    // wrapped in a result of the matching kind and stored through a fresh lookup.
    if (bindings::epoch == epoch) {
      *static_cast<Number*>(cell) = number;
      return;
    }
    TResultHandler value;
    if constexpr (std::is_same_v<Number, double>) {
      value.kind = kFloat;
      value.floatValue = number;
    } else if constexpr (std::is_same_v<Number, bool>) {
      value.kind = kBool;
      value.boolValue = number;
    } else {
      value.kind = kInt;
      value.intValue = number;
    }
    run_.ScopeChain().StoreValue(target, value);
  }

  // Numbers go through the cached-cell path first. Otherwise the target's kind is looked up, and
  // the source is converted to that kind before storing.
  void Assign(const Reference& target, const Expression& source) {
    if (AssignNumber(target, source)) return;
    TVarHandlerStack& chain = run_.ScopeChain();
    const Kind kind = chain.FindKind(target);
    TResultHandler value;
    value.kind = kind;
    switch (kind) {
      case kNone:
        // A target of kind kNone reports error 8, and nothing is stored.
        ReportError(8);
        return;
      case kString:
        // AppendInPlace may complete the assignment itself; when it does, nothing more is stored.
        if (parser_.AppendInPlace(target, source)) return;
        value.stringValue = parser_.EvaluateText(source);
        break;
      case kFloat:
        value.floatValue = static_cast<double>(parser_.Evaluate(source));
        break;
      case kInt:
        value.intValue = RoundToInt32(parser_.Evaluate(source));
        break;
      case kBool:
        value.boolValue = parser_.EvaluateCondition(source);
        break;
      case kFunction:
        // A function value is the source text itself, unless that text starts with "set ". In that
        // case the rest is evaluated as text and that result becomes the value.
        value.stringValue = source.text().rfind("set ", 0) == 0
                                ? parser_.EvaluateText(std::string_view(source.text()).substr(4))
                                : source.text();
        break;
      case kPointer: {
        bool ok = true;
        value.reference = PointerSource(run_, source, ok);
        // A failed pointer lookup leaves the target unchanged.
        if (!ok) return;
        break;
      }
      default:
        // Every remaining kind goes through ArraySource, which stores nothing on a kind mismatch.
        if (!ArraySource(kind, source, value.stringValue)) return;
        break;
    }
    chain.StoreValue(target, value);
  }

  // A source containing '(' is run as a call and its last result is used; any other source is
  // looked up as a variable. A string, the same kind, or an int array for a float array is
  // accepted; anything else reports error 37.
  bool ArraySource(Kind kind, const Expression& source, std::string& text) {
    TResultHandler found;
    if (source.text().find('(') != std::string::npos) {
      CallFunction(run_.CallStack(), *source.AsCall(forms_));
      found = LastCallResult();
    } else {
      found = run_.ScopeChain().FindValue(*source.AsReference(forms_));
    }
    if (found.kind == kString || found.kind == kind || (kind == kFloatArray && found.kind == kIntArray)) {
      text = std::move(found.stringValue);
      return true;
    }
    ReportError(37);
    return false;
  }

  void Declare(const StatementNode& node) {
    // An unknown type word reports error 6 before any declarator is looked at.
    if (node.kind == kNone) {
      ReportError(6);
      return;
    }
    TFunctionCall* current = CurrentCall(run_.CallStack());
    // External declarations go to the global scope. Others go to the innermost call on the run's
    // call stack, or to this call's scope when that stack has none.
    TVarHandler& scope = node.flag ? run_.GlobalScope() : (current ? current->scope : call_.scope);
    for (const Declarator& declarator : node.declarators) {
      if (declarator.name.text().empty()) {
        // An empty name reports error 7, and the rest of the list is still declared.
        ReportError(7);
        continue;
      }
      const auto name = declarator.name.AsReference(forms_);
      scope.Declare(*name, node.kind);
      if (!declarator.initialised) continue;
      switch (node.kind) {
        case kString:
          scope.SetString(*name, parser_.EvaluateText(declarator.initialiser));
          break;
        case kFloat:
          scope.SetFloat(*name, static_cast<double>(parser_.Evaluate(declarator.initialiser)));
          break;
        case kInt:
          scope.SetInt(*name, RoundToInt32(parser_.Evaluate(declarator.initialiser)));
          break;
        case kBool:
          scope.SetBool(*name, parser_.EvaluateCondition(declarator.initialiser));
          break;
        default:
          // Kinds without a case here report error 47 when initialised; the variable has already
          // been declared.
          ReportError(47);
          break;
      }
    }
  }

  // Turns the variable's value into text and appends the name and the text to the run's two export
  // lists together, which keeps them in step. Unknown names and pointers report error 8 and add
  // nothing; every other unlisted kind exports its stringValue.
  void Export(const Expression& name) {
    const TResultHandler value = run_.ScopeChain().FindValue(*name.AsReference(forms_));
    std::string text;
    switch (value.kind) {
      case kNone:
      case kPointer:
        ReportError(8);
        return;
      case kFloat:
        text = FloatToText(static_cast<long double>(value.floatValue));
        break;
      case kInt:
        text = std::to_string(value.intValue);
        break;
      case kBool:
        text = BoolToText(value.boolValue);
        break;
      default:
        text = value.stringValue;
        break;
    }
    // The name recorded is the expression text as written.
    run_.ExportNames.push_back(name.text());
    run_.ExportValues.push_back(std::move(text));
  }

  void Dispose(const Expression& name) {
    TVarHandlerStack& chain = run_.ScopeChain();
    const auto reference = name.AsReference(forms_);
    TVarHandler* scope = nullptr;
    // Only a name that has a cell, and whose owning scope FindTarget reports, is disposed;
    // otherwise error 8 is reported. The entry is removed from that scope by its text.
    if (chain.FindValue(*reference).reference.cell() == nullptr ||
        chain.FindTarget(*reference, &scope) == kNone || !scope) {
      ReportError(8);
      return;
    }
    scope->Dispose(name.text());
  }

  TFunctionCall& call_;
  RunContext& run_;
  TExpressionParser parser_;
  const FormPolicy& forms_;
};

}  // namespace

void Execute(TFunctionCall& call, const StatementNode& statement) {
  Executor(call).Run(statement);
}

}  // namespace engine
