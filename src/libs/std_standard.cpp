/*
 * The std_standard table holds the core script functions: retyping a referenced value, array
 * dimension queries, integer increments, halting, integer and string conversion, running statement
 * text, colour packing and screen size. Arrays reach the dimension handlers as text split by
 * kArraySeparator, whose first field is the dimension count and whose later fields are the sizes.
 * Two templates read that text for any element type through an ArrayGetter. Handlers reach the
 * interpreter through the call's run state and the surrounding program through its host.
 */
#include "engine/array_text.h"
#include "engine/conversions.h"
#include "engine/function_call.h"
#include "libs/library_table.h"
#include "libs/std_parts.h"
#include "libs/string_functions.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "std_standard";

using ArrayGetter = std::string (*)(TVarHandler&, int);

// The dimension count: the array text's first field, read as strtoint reads.
template <ArrayGetter Get>
void DimensionCount(LibraryCall& c) {
  // If the text has no separator, find gives npos and substr keeps the whole text, which is then
  // read as the count.
  const std::string text = Get(c.arguments, 1);
  // For a text whose fields are 2, 3 and 4, the count is 2.
  ResultInt(c.result, StrToInt(std::string_view(text).substr(0, text.find(kArraySeparator))));
}

// The size of dimension `dim`: field `dim` after the count, 0 when there is none.
template <ArrayGetter Get>
void DimensionSize(LibraryCall& c) {
  std::string text = Get(c.arguments, 1);
  const std::int32_t dim = c.Int(2);
  // SplitFirst cuts the count field off the copy in place, so for fields 2, 3 and 4, FieldAt picks
  // from 3 and 4 by dim.
  SplitFirst(text, std::string_view(&kArraySeparator, 1));
  ResultFloat(c.result, static_cast<double>(TextToFloat(FieldAt(text, dim, kArraySeparator))));
}

// Casting to unsigned before shifting keeps the shift logical, so the channels of a negative
// colour still fall in 0 to 255.
constexpr std::uint32_t ColorChannel(std::int32_t color, int shift) {
  return (static_cast<std::uint32_t>(color) >> shift) & 255u;
}

// inc and dec pass plus or minus one to AddToVariable for the var parameter; halt only sets the
// run's Halted flag and returns normally.
constexpr LibraryFunction kFunctions[] = {
    {"float", "pointer value", "float;Retypes pointer to floating point value.",
     [](LibraryCall& c) { ResultFloat(c.result, static_cast<double>(c.Ref(1).ReadFloat())); }},
    {"string", "pointer value", "string;Retypes pointer to string value.",
     [](LibraryCall& c) { ResultString(c.result, c.Ref(1).ReadText()); }},
    {"int", "pointer value", "int;Retypes pointer to int value.",
     [](LibraryCall& c) { ResultInt(c.result, c.Ref(1).ReadInt()); }},
    {"bool", "pointer value", "bool;Retypes pointer to bool value.",
     [](LibraryCall& c) { ResultBool(c.result, c.Ref(1).ReadBool()); }},
    {"floatarray", "pointer value", "float[];Retypes pointer to floating point array value.",
     [](LibraryCall& c) { ResultFloatArray(c.result, c.Ref(1).ReadText()); }},
    {"intarray", "pointer value", "int[];Retypes pointer to int array value.",
     [](LibraryCall& c) { ResultIntArray(c.result, c.Ref(1).ReadText()); }},
    {"boolarray", "pointer value", "bool[];Retypes pointer to bool array value.",
     [](LibraryCall& c) { ResultBoolArray(c.result, c.Ref(1).ReadText()); }},
    {"stringarray", "pointer value", "string[];Retypes pointer to string array value.",
     [](LibraryCall& c) { ResultStringArray(c.result, c.Ref(1).ReadText()); }},
    {"processmessages", "", "none;Allow other runned threads to process their messages.",
     [](LibraryCall& c) {
       // An installed run hook replaces the host's message processing here; without one, the host
       // processes pending messages.
       if (c.run.HookInstalled()) {
         c.run.CallHookAlways();
       } else {
         c.host().ProcessMessages();
       }
     }},
    {"fhidim", "float value[]", "int;Returns a count of dimension of float type array.",
     DimensionCount<ParamFloatArray>},
    {"fhi", "float value[],int dim", "int;Returns a size of dimension dim of float type array.",
     DimensionSize<ParamFloatArray>},
    {"bhidim", "bool value[]", "int;Returns a count of dimension of boolean type array.",
     DimensionCount<ParamBoolArray>},
    {"bhi", "bool value[],int dim", "int;Returns a size of dimension dim of bool type array.",
     DimensionSize<ParamBoolArray>},
    {"shidim", "string value[]", "int;Returns a count of dimension of string type array.",
     DimensionCount<ParamStringArray>},
    {"shi", "string value[],int dim", "int;Returns a size of dimension dim of string type array.",
     DimensionSize<ParamStringArray>},
    {"ihidim", "int value[]", "int;Returns a count of dimension of integer type array.",
     DimensionCount<ParamIntArray>},
    {"ihi", "int value[],int dim", "int;Returns a size of dimension dim of integer type array.",
     DimensionSize<ParamIntArray>},
    {"inc", "var int value", "none;Increases value about 1.", [](LibraryCall& c) { AddToVariable(c, 1, 1); }},
    {"dec", "var int value", "none;Decreases value about 1.",
     [](LibraryCall& c) { AddToVariable(c, 1, -1); }},
    {"halt", "", "none;Immediatly stops KIVO program interpreting.",
     [](LibraryCall& c) { c.run.Halted = true; }},
    {"inttostr", "int value", "string;Converts integer to string.",
     [](LibraryCall& c) { ResultString(c.result, IntToStr(c.Int(1))); }},
    {"strtoint", "string value", "int;Converts string to integer.",
     [](LibraryCall& c) { ResultInt(c.result, StrToInt(c.String(1))); }},
    {"parsefunction", "function value", "none;Interpretes content of value.",
     [](LibraryCall& c) {
       // When CurrentCall yields no call, the statement text is read but nothing runs; otherwise
       // the text executes against that innermost call.
       const std::string text = ParamFunction(c.arguments, 1);
       if (TFunctionCall* call = CurrentCall(c.run.CallStack())) ExecuteStatement(*call, text);
     }},
    {"rgb", "int red,int green,int blue", "int;Returns color created from color elements - red, green, blue.",
     [](LibraryCall& c) {
       // Masking keeps each channel in one byte, so rgb(300, 0, 0) gives red 44 instead of
       // spilling into green.
       const std::int32_t red = c.Int(1) & 255;
       const std::int32_t green = c.Int(2) & 255;
       // Red fills the low byte, green the next and blue the third: rgb(1, 2, 3) = 1 + 512 +
       // 196608 = 197121, which getrvalue, getgvalue and getbvalue split back into 1, 2 and 3.
       ResultInt(c.result, red + 256 * green + 65536 * (c.Int(3) & 255));
     }},
    {"getrvalue", "int rgb", "int;Extract red channel value from color.",
     [](LibraryCall& c) { ResultInt(c.result, static_cast<std::int32_t>(ColorChannel(c.Int(1), 0))); }},
    {"getgvalue", "int rgb", "int;Extract green channel value from color.",
     [](LibraryCall& c) { ResultInt(c.result, static_cast<std::int32_t>(ColorChannel(c.Int(1), 8))); }},
    {"getbvalue", "int rgb", "int;Extract blue channel value from color.",
     [](LibraryCall& c) { ResultInt(c.result, static_cast<std::int32_t>(ColorChannel(c.Int(1), 16))); }},
    {"screen.width", "", "int;Returns screen width.",
     [](LibraryCall& c) { ResultInt(c.result, c.host().ScreenWidth()); }},
    {"screen.height", "", "int;Returns screen height.",
     [](LibraryCall& c) { ResultInt(c.result, c.host().ScreenHeight()); }},
};

}  // namespace

void RegisterStdStandard(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
