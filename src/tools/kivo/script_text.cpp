#include "tools/kivo/script_text.h"

#include <cstdio>
#include <memory>

namespace kivo_tool {

std::string JoinLinesCrLf(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  bool lineOpen = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
      lineOpen = false;
    } else {
      text += c;
      lineOpen = true;
    }
  }
  if (lineOpen) text += "\r\n";
  return text;
}

std::optional<std::string> ReadScriptText(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, count);
  // A directory opens but fails on reading.
  if (std::ferror(file.get())) return std::nullopt;
  return JoinLinesCrLf(bytes);
}

}  // namespace kivo_tool
