/*
 * Splits texts at line breaks and escapes tab-separated fields. SplitLines is the base of
 * LinesEndedByCrLf. AppendEscapedField and SplitEscapedFields are inverses: a line built by
 * escaping each field and joining with tabs splits back into the same fields.
 */
#include "common/lines.h"

namespace common {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      break;
    }
    lines.emplace_back(text.substr(at, end - at));
    // Steps over two bytes only for CR followed by LF. For "a\r\nb" the break is at 1 and the next
    // line starts at 3. A lone CR or LF steps one byte, so "a\r\rb" yields "a", "", "b".
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string LinesEndedByCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (const std::string& line : SplitLines(text)) out.append(line).append("\r\n");
  return out;
}

void AppendEscapedField(std::string& line, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\\':
        line += "\\\\";
        break;
      default:
        line.push_back(c);
    }
  }
}

std::vector<std::string> SplitEscapedFields(std::string_view line) {
  // Starts with one field, so an empty line gives one empty field and each tab adds one more.
  std::vector<std::string> fields(1);
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && at + 1 < line.size()) {
      const char next = line[++at];
      fields.back().push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

}  // namespace common
