#pragma once

#include <cstdint>

// The numeric functions of std_math. Each computes in extended precision and throws
// common::Failure on an invalid operation, a division by zero or a result beyond the double range,
// so that the script call ends without a result.
namespace libs {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Cotan(double x);
double ArcSin(double x);
double ArcCos(double x);
double ArcTan(double x);
double ArcCotan(double x);
double Sinh(double x);
double Cosh(double x);
double Tanh(double x);
double Cotanh(double x);
double ArcSinh(double x);
double ArcCosh(double x);
double ArcTanh(double x);
double ArcCotanh(double x);
double Ln(double x);
double Log2(double x);
double Log10(double x);
double Exp(double x);
double Abs(double x);
double Sqrt(double x);
double LogN(double base, double x);

// The integer below (above) x, formed in 64 bits and cut to its low 32; fails for |x| >= 2^63.
std::int32_t Floor(double x);
std::int32_t Ceil(double x);

// 0 when x is exactly 1, else 1.
std::int32_t Not(double x);

}  // namespace libs
