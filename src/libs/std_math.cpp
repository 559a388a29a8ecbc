/*
 * The std_math table carries the numeric functions from the math header to scripts. FloatFunction
 * and IntFunction adapt a one-double function to a script call: each reads argument 1 as a float
 * and stores a float or an int result. A failure thrown by one of those functions ends the call
 * without a result. randomize, random, logn and the variable increments are written inline.
 */
#include "common/random.h"
#include "libs/library_table.h"
#include "libs/math_functions.h"
#include "libs/std_parts.h"

namespace libs {
namespace {

constexpr char kLibrary[] = "std_math";

// F is fixed at compile time, so each instantiation is a distinct plain handler function for the
// constexpr table.
template <double (*F)(double)>
void FloatFunction(LibraryCall& c) {
  ResultFloat(c.result, F(c.Float(1)));
}

// Floor, Ceil and Not use this adapter because they return 32-bit integers.
template <std::int32_t (*F)(double)>
void IntFunction(LibraryCall& c) {
  ResultInt(c.result, F(c.Float(1)));
}

// inca and deca mark their first parameter var; that is the variable AddToVariable changes in
// place by the second argument. deca widens the amount to 64 bits before negating it, so an amount
// of -2147483648 becomes +2147483648 instead of overflowing int32. random hands its range to
// common::Random unchanged.
constexpr LibraryFunction kFunctions[] = {
    {"sin", "float value", "float;Function returns sinus of value.", FloatFunction<Sin>},
    {"cos", "float value", "float;Function returns cosinus of value.", FloatFunction<Cos>},
    {"tan", "float value", "float;Function returns tangent of value.", FloatFunction<Tan>},
    {"cotan", "float value", "float;Function returns cotangent of value.", FloatFunction<Cotan>},
    {"asin", "float value", "float;Function returns arc sinus of value.", FloatFunction<ArcSin>},
    {"acos", "float value", "float;Function returns arc cosinus of value.", FloatFunction<ArcCos>},
    {"atan", "float value", "float;Function returns arc tangent of value.", FloatFunction<ArcTan>},
    {"acotan", "float value", "float;Function returns arc cotangent of value.", FloatFunction<ArcCotan>},
    {"sinh", "float value", "float;Function returns hyperbolic sinus of value.", FloatFunction<Sinh>},
    {"cosh", "float value", "float;Function returns hyperbolic cosinus of value.", FloatFunction<Cosh>},
    {"tanh", "float value", "float;Function returns hyperbolic tangent of value.", FloatFunction<Tanh>},
    {"cotanh", "float value", "float;Function returns hyperbolic cotangent of value.", FloatFunction<Cotanh>},
    {"asinh", "float value", "float;Function returns hyperbolic arc sinus of value.", FloatFunction<ArcSinh>},
    {"acosh", "float value", "float;Function returns hyperbolic arc cosinus of value.",
     FloatFunction<ArcCosh>},
    {"atanh", "float value", "float;Function returns hyperbolic arc tangent of value.",
     FloatFunction<ArcTanh>},
    {"acotanh", "float value", "float;Function returns hyperbolic arc cotangent of value.",
     FloatFunction<ArcCotanh>},
    {"ln", "float value", "float;Function returns natural logarithm of value. (logarithm with base e)",
     FloatFunction<Ln>},
    {"log2", "float value", "float;Function returns logarithm with base 2 of value.", FloatFunction<Log2>},
    {"log10", "float value", "float;Function returns logarithm with base 10 of value.", FloatFunction<Log10>},
    {"exp", "float value", "float;Function returns e (oiler number) powered on value.", FloatFunction<Exp>},
    {"floor", "float value", "int;Function returns value rounded down.", IntFunction<Floor>},
    {"ceil", "float value", "int;Function returns value rounded up.", IntFunction<Ceil>},
    {"abs", "float value", "float;Function returns absolute of value.", FloatFunction<Abs>},
    {"randomize", "", "none;Function initializes random generator.",
     [](LibraryCall&) { common::Randomize(); }},
    {"random", "int range", "int;Function returns random value from range.",
     [](LibraryCall& c) { ResultInt(c.result, common::Random(c.Int(1))); }},
    {"sqrt", "float value", "float;Function returns square of value.", FloatFunction<Sqrt>},
    {"logn", "float base,float x", "float;Function returns logarithm with base from x.",
     [](LibraryCall& c) {
       // Reading the base first fixes the argument fetch order. LogN takes the base before x, so
       // logn(2, 8) asks for the base-2 logarithm of 8.
       const double base = c.Float(1);
       ResultFloat(c.result, LogN(base, c.Float(2)));
     }},
    {"inca", "var int value,int about", "none;Increases value about value about.",
     [](LibraryCall& c) { AddToVariable(c, 1, c.Int(2)); }},
    {"deca", "var int value,int about", "none;Decreases value about value about.",
     [](LibraryCall& c) { AddToVariable(c, 1, -std::int64_t{c.Int(2)}); }},
    {"not", "float value", "float;If value is 1 function returns 0 else it returns 1.", IntFunction<Not>},
};

}  // namespace

void RegisterStdMath(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
