#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The characters that byte texts stand for. Catalogue texts are bytes in the system's code page;
// the screen and JSON carry Unicode.
namespace common {

// UTF-8 as the standard defines it: no overlong forms, surrogates or code points above U+10FFFF.
// The length of the well-formed sequence at `at` and its code point; 0 when it is malformed.
int DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& code);
void AppendUtf8(std::string& out, char32_t code);
bool IsValidUtf8(std::string_view text);

// UTF-8 or a single-byte code page. Bytes that stand for no character here (malformed UTF-8, a
// byte the code page leaves out) travel as private-use code points (U+F780 + byte - 0x80), so a
// text nobody changed comes back byte for byte.
class CodePage {
 public:
  // UTF-8.
  CodePage() = default;
  // A single-byte code page known to iconv (windows-1250, iso-8859-2, ...), or UTF-8 for "utf-8",
  // "utf8" and the empty name; nothing for an unknown name. Multi-byte code pages are not
  // supported: their bytes above 0x7F would all travel as escapes.
  static std::optional<CodePage> Find(const std::string& name);

  bool IsUtf8() const { return utf8_; }

  // Calls visit(code) for every character of `bytes`.
  template <typename Visit>
  void Decode(std::string_view bytes, Visit visit) const;
  // Appends the bytes of one character; false, appending nothing, when this code page lacks it.
  bool Encode(char32_t code, std::string& out) const;

  std::string ToUtf8(std::string_view bytes) const;
  // Malformed bytes of `text` stay as they are. Nothing when a character has no byte here.
  std::optional<std::string> FromUtf8(std::string_view text) const;

 private:
  static constexpr char32_t kEscapeBase = 0xF700;  // + byte; only bytes 0x80..0xFF are ever escaped
  static bool IsEscape(char32_t code) { return code >= kEscapeBase + 0x80 && code <= kEscapeBase + 0xFF; }

  bool utf8_ = true;
  std::array<char32_t, 256> byteToCode_{};
  std::unordered_map<char32_t, unsigned char> codeToByte_;
};

template <typename Visit>
void CodePage::Decode(std::string_view bytes, Visit visit) const {
  if (!utf8_) {
    for (char c : bytes) visit(byteToCode_[static_cast<unsigned char>(c)]);
    return;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    char32_t code = 0;
    const int length = DecodeUtf8(bytes, at, code);
    if (length > 0 && !IsEscape(code)) {
      visit(code);
      at += static_cast<std::size_t>(length);
      continue;
    }
    // A malformed byte, or a private-use character we use ourselves: escape byte by byte.
    const std::size_t run = length > 0 ? static_cast<std::size_t>(length) : 1;
    for (std::size_t i = 0; i < run; ++i) visit(kEscapeBase + static_cast<unsigned char>(bytes[at + i]));
    at += run;
  }
}

}  // namespace common
