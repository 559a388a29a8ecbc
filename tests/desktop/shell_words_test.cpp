#include "desktop/shell_words.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, SplitsAsAShellWouldWithoutExpanding) {
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"prog", {"prog"}},
      {"  prog  a\tb  ", {"prog", "a", "b"}},
      {"prog 'two words' \"and more\"", {"prog", "two words", "and more"}},
      {"prog ''", {"prog", ""}},
      {"prog a\\ b", {"prog", "a b"}},
      {"prog \"say \\\"hi\\\" \\n\"", {"prog", "say \"hi\" \\n"}},
      {"prog 'it''s'", {"prog", "its"}},
      {"prog $HOME *.txt ; rm", {"prog", "$HOME", "*.txt", ";", "rm"}},
      {"prog 'unclosed rest", {"prog", "unclosed rest"}},
      {"/usr/bin/x\"y z\"w", {"/usr/bin/xy zw"}},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
