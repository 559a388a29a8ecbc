#pragma once

#include <string>

namespace kivo {

// kivo --check FILE: prints the findings of FILE without running it, one
// "FILE:LINE:COLUMN: message" line each. The exit status: 0 without findings, 1 with, 2 when FILE
// cannot be read.
int CheckScript(const std::string& path);

}  // namespace kivo
