#pragma once

#include <string>
#include <string_view>

// Byte-string operations shared by the engine, the script libraries and the catalogue.
// Positions count from 1; case folding touches the ASCII letters only.
namespace common {

// First match of `pattern` ('?' matches any byte) at or after |start|; a negative start also
// matches case-flipped ASCII letters. 0 when none, or when start is 0.
int ScanForward(std::string_view source, std::string_view pattern, int start);
// Last match ending at or before |start| (0 = the end), same matching rules.
int ScanReverse(std::string_view source, std::string_view pattern, int start);

bool IsFloatText(std::string_view text);
bool IsDigitText(std::string_view text);

std::string TrimCharLeft(std::string_view text, char c);
std::string TrimCharRight(std::string_view text, char c);
// Drops leading and trailing bytes of value 32 or less.
std::string TrimControl(std::string_view text);
// The same, as a view into `text`.
std::string_view TrimControlView(std::string_view text);

char UpperAscii(char c);
char LowerAscii(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace common
