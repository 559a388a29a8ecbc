#pragma once

#include <string>
#include <string_view>

namespace linkcheck {

// The SHA-256 digest of `bytes` in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);

}  // namespace linkcheck
