/*
 * Maps numbered errors to their message texts and hands reports to the host through process-wide
 * hooks. ReportError looks up the text and, only while diagnostics are on, gives it with the trace
 * to the error hook, and with the trace and the current source place to the report hook. Each
 * setter installs one hook and clears the other. ReportCapture swaps its own hook in for its
 * lifetime and puts the earlier pair and switch back. The trace is a fixed buffer that Trace
 * copies out and ClearTrace empties.
 */
#include "engine/messages.h"

#include <utility>

namespace engine {
namespace {

struct Message {
  int code;
  const char* text;
};

// Codes are not contiguous: 1 to 58, then 505 to 510, 1001 and 1002; each appears once, so the
// search finds at most one entry.
constexpr Message kMessages[] = {
    {1, "Characters between function core and declaration."},
    {2, "Function delaration trailing ) expected but not found."},
    {3, "You cannot use a STRINGCONSTANT reserved identifier in your program."},
    {4, "Error during parsing function variable header - incorrect type definition."},
    {5, "Error during parsing function variable header - incorrect name definition."},
    {6, "Error during parsing variable type for dimensing."},
    {7, "Error during parsing variable name for dimensing."},
    {8, "Undeclared identifier."},
    {9, "Bad retyping variable or constant conversion."},
    {10, "Cannot assign someting to constant."},
    {11, "You cannot use string variables in expression parser."},
    {12, "You cannot use string function result in expression parser."},
    {13, "Inadequate function parameter count."},
    {14, "Cannot retrieve string value."},
    {15, "Cannot retrieve integer value."},
    {16, "Cannot retrieve floating point value."},
    {17, "Cannot retrieve boolean value."},
    {18, "Error during getting static function parameter value."},
    {19, "Undeclared function call."},
    {20, "Function call has no result."},
    {21, "Unsupported variable type."},
    {22, "Missing condition in if statement."},
    {23, "For parameters have mismatch structure."},
    {24, "Switch case command type mismatch."},
    {25, "Static Caller Object was overloaded."},
    {26, "Cannot recieve function value or pointer."},
    {27, "Cannot assign function pointer to this type of variable."},
    {28, "Cannot assign this type of variable to function pointer."},
    {29, "Sorry but you cant pass this variable type as function pointer."},
    {30, "Include command structure mismatch."},
    {31, "Include file doesnt exists."},
    {32, "Function main() doesnt exists."},
    {33, "Array subscript required."},
    {34, "Function variable type array unsupported."},
    {35, "Invalid array subscript."},
    {36, "Invalid array declaration - negative size."},
    {37, "Incompatible array assignment."},
    {38, "Incompatible assignment."},
    {39, "No dimensional array declaration."},
    {40, "No equal array dimension count."},
    {41, "Incompatible array assignment as function parameter."},
    {42, "Cannot recieve float array type variable."},
    {43, "Cannot recieve integer array type variable."},
    {44, "Cannot recieve string array type variable."},
    {45, "Cannot recieve boolean array type variable."},
    {46, "Function name redeclared."},
    {47, "Variable initializator is not supported for this type."},
    {48, "Unsupported function result type."},
    {49, "Cannot pass constant object as a variable."},
    {50, "Types incompatible."},
    {51, "Invalid pointer assignment - you can assign only a variable to pointer."},
    {52, "Invalid pointer assignment - you can assign only a variable as a pointer function result."},
    {53,
     "Invalid function assignment - you cannot assign some types and constants to function variable type."},
    {54, "You cannot assign to pointer function result except if result is pointer."},
    {55,
     "You cannot dimense another variable of string, string[], float[], bool[], int[] or function type. "
     "Limit "
     "of these types is full."},
    {56, "You cannot dimense another variable of int type. Limit of this type is full."},
    {57, "You cannot dimense another variable of bool type. Limit of this type is full."},
    {58, "You cannot dimense another variable of float type. Limit of this type is full."},
    {505, "KV_VCL Error - MediaPlayer error detected."},
    {506, "KV_VCL Error - You assigned invalid object as control parent."},
    {507, "KV_VCL Error - You assigned invalid object as mediaplayer display object."},
    {508, "KV_VCL Error - A kind holds at most 100 components; this one was not added."},
    {509, "KV_VCL Error - A script can bind at most 255 events; this binding was not made."},
    {510, "KV_NetExt Error - Unknown error detected."},
    {1001, "Remote module with selected name doesnt exists."},
    {1002, "In selected module doesnt exists variable with selected name."},
};

struct Hooks {
  ErrorHook error;
  ReportHook report;
};

// A function-local static is built on its first call, so setters used during other files' static
// initialisation still find it.
Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

// Linear search over the table; a code not in it, such as 59, gets "Unknown error.".
const char* MessageText(int code) {
  for (const Message& message : kMessages) {
    if (message.code == code) return message.text;
  }
  return "Unknown error.";
}

std::string ReportError(int code) {
  std::string text = MessageText(code);
  // With diagnostics off no hook runs, but the caller still gets the text.
  if (!diagnostics::on) return text;
  const Hooks& hooks = TheHooks();
  // Each hook gets its own copy of the trace, taken at the moment it is called.
  if (hooks.error) hooks.error(code, text, Trace());
  // Finding the place reads the file's lines: only for a host that asks for it.
  if (hooks.report) hooks.report({code, text, Trace(), CurrentPlace()});
  return text;
}

void SetErrorHook(ErrorHook hook) {
  // Assigning the whole pair also clears the report hook.
  TheHooks() = {std::move(hook), nullptr};
}

void SetReportHook(ReportHook hook) {
  TheHooks() = {nullptr, std::move(hook)};
}

// Keeps both hooks and the switch as they were; with nested captures, each destructor puts back
// what its own constructor found.
ReportCapture::ReportCapture(ReportHook hook)
    : error_(std::move(TheHooks().error)), report_(std::move(TheHooks().report)), on_(diagnostics::on) {
  TheHooks() = {nullptr, std::move(hook)};
  // Diagnostics go on whatever the switch was, so every report made meanwhile reaches the hook.
  diagnostics::on = true;
}

ReportCapture::~ReportCapture() {
  TheHooks() = {std::move(error_), std::move(report_)};
  diagnostics::on = on_;
}

void SetScriptDiagnostics(bool on) {
  diagnostics::on = on;
}

std::string Trace() {
  // The buffer has no terminator; only the first size characters are the trace.
  return std::string(trace::text, trace::size);
}

void ClearTrace() {
  // Only the length is reset; the old characters stay but Trace no longer reaches them.
  trace::size = 0;
}

}  // namespace engine
