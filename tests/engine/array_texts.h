#pragma once
// Array texts written readably in tests: '|' stands for the element separator.
#include "engine/array_text.h"

#include <string>
#include <string_view>

namespace engine {

inline std::string Text(std::string_view readable) {
  std::string text(readable);
  for (char& c : text) {
    if (c == '|') c = kArraySeparator;
  }
  return text;
}

}  // namespace engine
