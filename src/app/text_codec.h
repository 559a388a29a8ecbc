#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace app {

// The one bridge between catalogue bytes and Qt text. Bytes that the chosen encoding cannot
// show travel as private-use code points (U+F780 + byte - 0x80) so that text the user did not
// touch comes back byte for byte.
class TextCodec {
 public:
  // UTF-8.
  TextCodec();
  // A single-byte code page known to iconv (windows-1250, iso-8859-2, ...); an empty or
  // unknown name, or UTF-8 itself, gives UTF-8. Multi-byte code pages are not supported: their
  // bytes above 0x7F would all show as escapes.
  static TextCodec ForCodePage(const std::string& codePage);

  QString ToQString(std::string_view bytes) const;
  std::string FromQString(const QString& text) const;

  bool IsUtf8() const { return utf8_; }

 private:
  bool utf8_ = true;
  std::array<char32_t, 256> byteToCode_{};
  std::unordered_map<char32_t, unsigned char> codeToByte_;
};

}  // namespace app
