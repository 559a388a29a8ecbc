#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/cline_parser.h"

namespace fuzz_engine {

// Registers and declares the standard libraries that cannot reach the machine's files; the
// functions in `disabled` stay declared but yield nothing.
void RegisterHarmlessLibraries(engine::TCLineParser& program, std::initializer_list<const char*> disabled);

// The input as a program's text. Include directives would read the machine's files, as loadstr
// would, so '#' never reaches the engine.
std::string ProgramText(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_engine
