#pragma once

#include "engine/static_caller.h"

namespace libs {

// Registers std_standard, std_string, std_math, std_file and std_datetime, in this order, and
// declares the eleven predeclared constants in the program's global scope at once.
void RegisterStdLibraries(engine::TStaticCaller& caller);

}  // namespace libs
