#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line breaks of byte texts. Texts come with CR LF, LF or a lone CR; the program keeps its script
// texts with every line ended by CR LF, the line break of the data files.
namespace common {

// The lines of a text broken at CR LF, LF or a lone CR; a break at the very end starts no line.
std::vector<std::string> SplitLines(std::string_view text);

// `text` split into lines and joined again with CR LF after each line; empty stays empty.
std::string LinesEndedByCrLf(std::string_view text);

// Fields of tab-separated lines: tab, line feed, carriage return and backslash inside a field are
// written as \t \n \r \\, so every field and every line keeps its bytes.
void AppendEscapedField(std::string& line, std::string_view field);
// The fields of such a line with the escapes undone; a backslash before any other byte stands for
// itself.
std::vector<std::string> SplitEscapedFields(std::string_view line);

}  // namespace common
