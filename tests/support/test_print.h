#pragma once

#include <string>

#include "engine/static_caller.h"

// Helpers that several test programs share.
namespace support {

// Registers "test_print", a library of one function, print(string text), which appends the text
// and a line break to `output`. Declared with the other libraries, by DeclareLibraries.
void RegisterTestPrint(engine::TStaticCaller& caller, std::string& output);

}  // namespace support
