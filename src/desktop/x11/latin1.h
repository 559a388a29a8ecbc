#pragma once

#include <string>

namespace desktop {

// X's STRING type and the core fonts speak Latin-1: characters beyond it, and bytes that are not
// UTF-8, become '?'.
std::string Latin1FromUtf8(const std::string& text);
std::string Utf8FromLatin1(const std::string& text);

}  // namespace desktop
