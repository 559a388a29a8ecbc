/*
 * Converts texts between Unicode and either UTF-8 or a single-byte code page, carrying
 * unrepresentable bytes as private-use escapes. Find builds two tables once by asking iconv about
 * each byte above 0x7F. Decode and ToUtf8 read byteToCode_, while Encode and FromUtf8 read
 * codeToByte_. DecodeUtf8 is the one strict UTF-8 reader, used both for UTF-8 catalogue texts and
 * for the Unicode side.
 */
#include "common/code_page.h"

#include <iconv.h>

#include <cstdint>

#include "common/text_ops.h"

namespace common {
namespace {

// What iconv makes of one byte of the code page, or 0 when the byte has no character there.
char32_t ConvertByte(iconv_t converter, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  // Resetting the conversion state first keeps whatever an earlier byte left behind from affecting
  // this one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
  // Exactly one input byte must become exactly one four-byte UTF-32BE unit; any other outcome
  // counts as no character.
  if (inLeft != 0 || outLeft != sizeof out - 4) return 0;
  std::uint32_t code = 0;
  // UTF-32BE puts the high byte first: the bytes 00 00 01 04 give U+0104.
  for (int i = 0; i < 4; ++i) code = (code << 8) | static_cast<unsigned char>(out[i]);
  return code;
}

}  // namespace

int DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& code) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Leads C0 and C1 are excluded because they could only start overlong two-byte forms, and
    // leads from F5 up could only start values past U+10FFFF.
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed.
  if (at + static_cast<std::size_t>(length) > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Example: E0 80 80 decodes to 0, below min 0x800, so the overlong form is rejected; ED A0 80
  // decodes to 0xD800, a surrogate, and is rejected too.
  if (code < min || code > 0x10FFFF || surrogate) return 0;
  return length;
}

// Writes the shortest form for the code point's range; anything at or above 0x10000 takes four
// bytes.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  char32_t code = 0;
  for (std::size_t at = 0; at < text.size();) {
    const int length = DecodeUtf8(text, at, code);
    if (length == 0) return false;
    at += static_cast<std::size_t>(length);
  }
  return true;
}

std::optional<CodePage> CodePage::Find(const std::string& name) {
  CodePage page;
  if (name.empty() || SameTextAscii(name, "utf-8") || SameTextAscii(name, "utf8")) return page;
  iconv_t converter = iconv_open("UTF-32BE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  page.utf8_ = false;
  // Bytes below 0x80 map to themselves without asking iconv.
  for (std::size_t byte = 0; byte < 256; ++byte) {
    char32_t code = static_cast<char32_t>(byte);
    if (byte >= 0x80) {
      code = ConvertByte(converter, static_cast<unsigned char>(byte));
      // A byte with no character, one that iconv maps into the escape range, or a later byte
      // mapping to an already taken character gets its own escape instead, so every code maps back
      // to exactly one byte.
      if (code == 0 || IsEscape(code) || page.codeToByte_.contains(code))
        code = kEscapeBase + static_cast<char32_t>(byte);
    }
    page.byteToCode_[byte] = code;
    page.codeToByte_.emplace(code, static_cast<unsigned char>(byte));
  }
  iconv_close(converter);
  return page;
}

bool CodePage::Encode(char32_t code, std::string& out) const {
  if (IsEscape(code)) {
    // An escape writes back its original byte in either mode: U+F7A9 yields byte 0xA9.
    out += static_cast<char>(code - kEscapeBase);
  } else if (utf8_) {
    AppendUtf8(out, code);
  } else {
    const auto found = codeToByte_.find(code);
    if (found == codeToByte_.end()) return false;
    out += static_cast<char>(found->second);
  }
  return true;
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
  std::string out;
  // The reserve allows for bytes of a single-byte page's upper half growing to two UTF-8 bytes
  // each.
  out.reserve(bytes.size() + bytes.size() / 2);
  Decode(bytes, [&](char32_t code) { AppendUtf8(out, code); });
  return out;
}

std::optional<std::string> CodePage::FromUtf8(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const int length = DecodeUtf8(text, at, code);
    if (length == 0) {
      // Malformed input is copied byte for byte rather than rejected, so FromUtf8 fails only when
      // Encode lacks a character.
      out += text[at++];
      continue;
    }
    if (!Encode(code, out)) return std::nullopt;
    at += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace common
