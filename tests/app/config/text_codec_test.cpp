/*
 * Checks that TextCodec turns raw bytes into a QString and back without losing a byte, whether or
 * not the bytes are valid UTF-8. The parameterised round trip passes byte strings of many shapes
 * through ToQString and then FromQString. It also requires the QString in between to hold no null
 * units outside surrogates and to survive Qt's own UTF-8 conversion unchanged. The plain tests fix
 * the behaviour for valid UTF-8, for edited text that still holds invalid bytes, for a named code
 * page, and for a code page name that falls back to UTF-8.
 */
#include "app/config/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct BytesCase {
  const char* label;
  std::string bytes;
};
// Lets gtest name a failing case by its label instead of printing its raw bytes.
void PrintTo(const BytesCase& c, std::ostream* out) {
  *out << c.label;
}

class Utf8RoundTrip : public ::testing::TestWithParam<BytesCase> {};

// Each case makes three checks: the bytes come back unchanged, no non-surrogate unit of the text
// is QChar null, and a UTF-8 round trip through QString leaves the text equal.
TEST_P(Utf8RoundTrip, GivesBackEveryByte) {
  const TextCodec codec;
  const std::string& bytes = GetParam().bytes;
  const QString text = codec.ToQString(bytes);
  EXPECT_EQ(codec.FromQString(text), bytes);
  for (QChar unit : text) {
    // A lone surrogate would not survive QString's own UTF-8 or UTF-16 conversions.
    if (unit.isHighSurrogate() || unit.isLowSurrogate()) continue;
    EXPECT_FALSE(unit.isNull());
  }
  EXPECT_EQ(QString::fromUtf8(text.toUtf8()), text) << "text stays well formed";
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8RoundTrip,
                         ::testing::Values(BytesCase{"ascii", "Total Commander 7.0"},
                                           BytesCase{"valid_utf8", "P\xC5\x99\xC3\xADli\xC5\xA1"},
                                           BytesCase{"windows_1250", "P\xF8\xEDli\xB9 \x9Elu\x9Dou\xE8k\xFD"},
                                           BytesCase{"lone_continuation", "a\x80z"},
                                           BytesCase{"truncated_sequence", "ab\xE2\x82"},
                                           BytesCase{"overlong_slash", "\xC0\xAF"},
                                           BytesCase{"encoded_surrogate", "\xED\xA0\x80"},
                                           BytesCase{"above_unicode", "\xF4\x90\x80\x80"},
                                           BytesCase{"our_escape_range_itself", "\xEF\x9E\x80\xEF\x9F\xBF"},
                                           BytesCase{"four_byte_emoji", "\xF0\x9F\x98\x80"},
                                           BytesCase{"every_high_byte",
                                                     [] {
                                                       std::string all;
                                                       // Starts at 1, so the 255 byte values 1 through 255
                                                       // are covered and no NUL byte is in the input.
                                                       for (int b = 1; b < 256; ++b)
                                                         all += static_cast<char>(b);
                                                       return all;
                                                     }()}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TextCodec, ShowsValidUtf8AsItsCharacters) {
  const TextCodec codec;
  EXPECT_EQ(codec.ToQString("P\xC5\x99\xC3\xADli\xC5\xA1"), QStringLiteral(u"Příliš"));
  EXPECT_EQ(codec.FromQString(QStringLiteral(u"žluťoučký")),
            QStringLiteral(u"žluťoučký").toUtf8().toStdString());
}

TEST(TextCodec, EditedTextKeepsTheUntouchedInvalidBytes) {
  const TextCodec codec;
  QString text = codec.ToQString("name\xE9 old");
  text.replace(QStringLiteral("old"), QStringLiteral(u"nový"));
  // Only the replaced word is encoded as UTF-8; the lone high byte after "name", which starts no
  // valid sequence here, comes back as the same single byte.
  EXPECT_EQ(codec.FromQString(text), "name\xE9 nov\xC3\xBD");
}

TEST(TextCodec, CodePageMapsItsCharactersBothWays) {
  const TextCodec codec = TextCodec::ForCodePage("windows-1250");
  ASSERT_FALSE(codec.IsUtf8());
  EXPECT_EQ(codec.ToQString("\x8A\xE8"), QStringLiteral(u"Šč"));
  EXPECT_EQ(codec.FromQString(QStringLiteral(u"Šč")), "\x8A\xE8");
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(codec.FromQString(codec.ToQString(all)), all) << "bytes without a character (0x81) come back too";
  // A character the code page has maps to its byte, the euro sign to 0x80 here, and one it lacks
  // becomes '?'.
  EXPECT_EQ(codec.FromQString(QStringLiteral(u"€ ∞")), "\x80 ?") << "characters the code page lacks";
}

TEST(TextCodec, UnknownCodePageFallsBackToUtf8) {
  EXPECT_TRUE(TextCodec::ForCodePage("no-such-code-page").IsUtf8());
  // An empty name, an unknown name and UTF-8 itself all yield a UTF-8 codec.
  EXPECT_TRUE(TextCodec::ForCodePage("").IsUtf8());
  EXPECT_TRUE(TextCodec::ForCodePage("UTF-8").IsUtf8());
}

}  // namespace
}  // namespace app
