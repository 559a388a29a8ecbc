/*
 * Checks that ByteTextToJson writes UTF-8 text as a JSON string and any other bytes in another
 * form, and that ByteTextFromJson gives the same bytes back after a dump and parse. With a
 * single-byte code page, every text becomes a string of its characters. A {"bytes": ...} object is
 * read as one byte per character up to U+00FF, and any other shape is refused with
 * std::invalid_argument.
 */
#include "tools/lmo/byte_text_json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lmo {
namespace {

using namespace std::string_literals;

struct Utf8Case {
  const char* label;
  std::string text;
  bool valid;
};

// gtest prints a failing parameter by its label instead of its raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.label;
}

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Whatever the validity, the text must come back from JSON text unchanged, and the JSON must be
// writable (nlohmann refuses to write strings that are not UTF-8).
TEST_P(Utf8Test, ValidityDecidesTheFormAndBytesRoundTrip) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(common::IsValidUtf8(c.text), c.valid);
  const nlohmann::ordered_json value = ByteTextToJson(c.text);
  // Only valid UTF-8 becomes a JSON string.
  EXPECT_EQ(value.is_string(), c.valid);
  const auto reparsed = nlohmann::ordered_json::parse(value.dump());
  EXPECT_EQ(ByteTextFromJson(reparsed, "text"), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Test,
    ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "abc\t\r\n", true},
                      Utf8Case{"TwoByte", "caf\xC3\xA9", true}, Utf8Case{"ThreeByte", "\xE2\x82\xAC", true},
                      Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true}, Utf8Case{"Latin1", "caf\xE9", false},
                      Utf8Case{"Overlong", "\xC0\xAF", false},
                      Utf8Case{"OverlongThree", "\xE0\x80\xAF", false},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                      Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false},
                      Utf8Case{"CutShort", "ab\xE2\x82", false}, Utf8Case{"LoneContinuation", "\x80", false},
                      Utf8Case{"AllBytes",
                               [] {
                                 std::string all;
                                 // Byte 0x80 follows 0x7F, a continuation byte with no lead byte
                                 // before it, so the whole text is invalid.
                                 for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
                                 return all;
                               }(),
                               false}),
    [](const auto& info) { return std::string(info.param.label); });

// With a single-byte code page every text is a string of its characters, and comes back the same.
TEST(ByteTextJsonTest, CodePageTextsAreStringsOfTheirCharacters) {
  const common::CodePage page = *common::CodePage::Find("windows-1250");
  const std::string bytes = "\x8A\xE8 \x81";  // S caron, c caron, a byte without a character
  const nlohmann::ordered_json value = ByteTextToJson(bytes, page);
  ASSERT_TRUE(value.is_string());
  // Š and č become their two-byte UTF-8 forms. Byte 0x81, which has no character, becomes EF 9E
  // 81, and the trip back yields 0x81 again.
  EXPECT_EQ(value.get<std::string>(), "\xC5\xA0\xC4\x8D \xEF\x9E\x81");
  EXPECT_EQ(ByteTextFromJson(nlohmann::ordered_json::parse(value.dump()), "t", page), bytes);
  EXPECT_THROW(ByteTextFromJson(nlohmann::ordered_json("\xE2\x88\x9E"), "t", page), std::invalid_argument)
      << "infinity has no byte in windows-1250";
}

TEST(ByteTextJsonTest, BytesFormTakesOnlyCharactersUpToFF) {
  EXPECT_EQ(ByteTextFromJson(nlohmann::ordered_json::parse(R"({"bytes": "caf\u00e9\u0000"})"), "t"),
            "caf\xE9\0"s);
  for (const char* bad :
       {R"({"bytes": "\u20ac"})", R"({"bytes": 1})", R"({"bytes": "", "x": ""})", "[]", "3", "null"}) {
    EXPECT_THROW(ByteTextFromJson(nlohmann::ordered_json::parse(bad), "t"), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace lmo
