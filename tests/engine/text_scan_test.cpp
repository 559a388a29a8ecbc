/*
 * Checks that IndexedScanner, built once over a whole source, answers Find and Close as Plain()
 * does for every substring of that source, and that both scanners agree on FirstGroup, Split and
 * PiecesBefore for one sample. The parameterised test takes each listed text and goes through
 * every (from, to) piece, three nesting modes, six single characters, two words and every '(' in
 * the piece. The second test reaches both scanners through the TextScanner base pointer, so the
 * same calls are checked on each.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/text_scan.h"

namespace engine {
namespace {

// The index must answer every question about every piece of its text as plain scanning does,
// balanced brackets or not.
class IndexedScan : public ::testing::TestWithParam<const char*> {};

TEST_P(IndexedScan, AnswersAsPlainScanningForEveryPiece) {
  const std::string source = GetParam();
  const IndexedScanner indexed(source);
  const std::string_view text = source;
  // Both loops run up to text.size() and `to` starts at `from`, so empty pieces and pieces ending
  // at the text's end are included. For example, a 3-character text gives 10 pieces: 4 + 3 + 2 +
  // 1.
  for (size_t from = 0; from <= text.size(); ++from) {
    for (size_t to = from; to <= text.size(); ++to) {
      const std::string_view piece = text.substr(from, to - from);
      for (Nesting nesting : {Nesting::kParens, Nesting::kParensBrackets, Nesting::kAll}) {
        for (char c : {';', ',', '=', ':', ' ', ')'}) {
          ASSERT_EQ(indexed.Find(piece, c, nesting), Plain().Find(piece, c, nesting))
              << "'" << c << "' in \"" << piece << "\"";
        }
        for (std::string_view word : {"else", "while"}) {
          ASSERT_EQ(indexed.Find(piece, word, nesting), Plain().Find(piece, word, nesting))
              << word << " in \"" << piece << "\"";
        }
      }
      // Each '(' in the piece is found by searching again from open + 1, and each one is asked for
      // its closing position. Pieces without a '(' skip this check.
      for (size_t open = piece.find('('); open != std::string_view::npos; open = piece.find('(', open + 1)) {
        ASSERT_EQ(indexed.Close(piece, open), Plain().Close(piece, open))
            << "( at " << open << " in \"" << piece << "\"";
      }
    }
  }
}

// The texts cover unbalanced brackets (a stray ']' or ')', an unclosed '('), keywords run together
// inside longer words, and separators inside nested brackets and braces.
INSTANTIATE_TEST_SUITE_P(Texts, IndexedScan,
                         ::testing::Values("if(a==1){x=1;}else{y=(2;3);}", "do{a[1]=2;}while(a[1]<3)",
                                           "if(a]else)x;elsey", "for(i=0;i<(3;i=i+1){f(a,b)};",
                                           "switch(x){case 1:a=1;case 2:{b=2;};}", "))(( else{[;]}while ,",
                                           "int a=1,b[2,3]=f(1,2),c;", "elsewhileelse"));

TEST(TextScanner, SplitsAndGroupsLikeThePlainSplitters) {
  const std::string source = "for(i=0;g(1;2);i++){a;b;};rest";
  const IndexedScanner indexed(source);
  for (const TextScanner* scanner :
       {static_cast<const TextScanner*>(&indexed), static_cast<const TextScanner*>(&Plain())}) {
    // The expected values show FirstGroup giving the contents of the first parenthesis group and
    // the text after its ')'.
    const auto [inside, rest] = scanner->FirstGroup(source);
    EXPECT_EQ(inside, "i=0;g(1;2);i++");
    EXPECT_EQ(rest, "{a;b;};rest");
    // With Nesting::kAll, the ';' inside g(1;2) does not split, so only three pieces come out.
    EXPECT_EQ(scanner->Split(inside, ';', Nesting::kAll),
              (std::vector<std::string_view>{"i=0", "g(1;2)", "i++"}));
    // Only pieces followed by a top-level ';' are expected. "{a;b;}" keeps its inner ';' because
    // they are nested, and the trailing "rest" has no ';' after it.
    EXPECT_EQ(scanner->PiecesBefore(rest, ';', Nesting::kAll), (std::vector<std::string_view>{"{a;b;}"}));
  }
}

}  // namespace
}  // namespace engine
