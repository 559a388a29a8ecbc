/*
 * Converts catalogue bytes to QString and back so that bytes the encoding cannot show survive the
 * round trip. A codec is either UTF-8, decoded and encoded by hand, or a single-byte code page
 * whose 256 bytes ForCodePage maps once through iconv into byteToCode_ and its inverse
 * codeToByte_. ToQString and FromQString then read only those tables and the utf8_ flag. In both
 * modes a byte with no character of its own becomes an escape code point, and FromQString writes
 * any escape back as its raw byte.
 */
#include "app/text_codec.h"

#include "common/text_ops.h"

#include <iconv.h>

#include <cstdint>

namespace app {
namespace {

constexpr char32_t kEscapeBase = 0xF700;  // + byte; only bytes 0x80..0xFF are ever escaped
constexpr char32_t kEscapeFirst = kEscapeBase + 0x80;
constexpr char32_t kEscapeLast = kEscapeBase + 0xFF;

bool IsEscape(char32_t code) {
  return code >= kEscapeFirst && code <= kEscapeLast;
}

// Length of the well-formed UTF-8 sequence at `at` and its code point; 0 when malformed.
int DecodeUtf8(std::string_view bytes, std::size_t at, char32_t& code) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  char32_t min = 0;
  // Each branch sets the length, the payload bits of the lead byte and the smallest code that
  // length may carry; leads C0, C1 and F5..FF fall through to the malformed case.
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, codes past U+10FFFF and surrogates count as malformed. C3 A9 gives 0x03, then
  // (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so length 2; E0 80 80 gives 0, which is
  // under 0x800, so 0.
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < min || code > 0x10FFFF || surrogate) return 0;
  return length;
}

void AppendCode(QString& out, char32_t code) {
  if (code >= 0x10000) {
    out.append(QChar(QChar::highSurrogate(code)));
    out.append(QChar(QChar::lowSurrogate(code)));
  } else {
    out.append(QChar(static_cast<char16_t>(code)));
  }
}

void AppendUtf8(std::string& out, char32_t code) {
  // ForEachCode passes only non-surrogate codes up to U+10FFFF, so four bytes are enough; U+20AC,
  // for example, gives E2 82 AC.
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

// Code points of `text`; a lone surrogate (never made by this codec) stands for U+FFFD.
template <typename Visit>
void ForEachCode(const QString& text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(unit, text[i + 1]));
      ++i;
    } else if (unit.isSurrogate()) {
      visit(char32_t{0xFFFD});
    } else {
      visit(char32_t{unit.unicode()});
    }
  }
}

// What iconv makes of one byte of the code page, or 0 when the byte has no character there.
char32_t ConvertByte(iconv_t converter, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  // Resets the converter's shift state so that no earlier byte affects this one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
  // UTF-32BE gives exactly four bytes for one character, assembled big-endian below; no output, or
  // more than one character, counts as no character.
  if (inLeft != 0 || outLeft != sizeof out - 4) return 0;
  std::uint32_t code = 0;
  for (int i = 0; i < 4; ++i) code = (code << 8) | static_cast<unsigned char>(out[i]);
  return code;
}

}  // namespace

TextCodec::TextCodec() = default;

TextCodec TextCodec::ForCodePage(const std::string& codePage) {
  TextCodec codec;
  if (codePage.empty() || common::SameTextAscii(codePage, "utf-8") ||
      common::SameTextAscii(codePage, "utf8")) {
    return codec;
  }
  iconv_t converter = iconv_open("UTF-32BE", codePage.c_str());
  // A code page that iconv does not know leaves the codec as UTF-8.
  if (converter == reinterpret_cast<iconv_t>(-1)) return codec;
  codec.utf8_ = false;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t code = byte < 0x80 ? char32_t(byte) : ConvertByte(converter, static_cast<unsigned char>(byte));
    // A byte with no character, one that lands in the escape range, or a later byte whose code is
    // already taken gets its own escape. This keeps one byte per code in codeToByte_.
    if (code == 0 || IsEscape(code) || codec.codeToByte_.contains(code)) code = kEscapeBase + byte;
    codec.byteToCode_[byte] = code;
    codec.codeToByte_.emplace(code, static_cast<unsigned char>(byte));
  }
  iconv_close(converter);
  return codec;
}

QString TextCodec::ToQString(std::string_view bytes) const {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  if (!utf8_) {
    for (char c : bytes) AppendCode(out, byteToCode_[static_cast<unsigned char>(c)]);
    return out;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    char32_t code = 0;
    const int length = DecodeUtf8(bytes, at, code);
    // A well-formed sequence whose code lies in the escape range is escaped as well, or
    // FromQString would turn it into one raw byte. For example, EF 9E 80 decodes to U+F780 and so
    // becomes U+F7EF, U+F79E, U+F780, which come back as EF 9E 80.
    if (length > 0 && !IsEscape(code)) {
      AppendCode(out, code);
      at += length;
      continue;
    }
    // A malformed byte, or a private-use character we use ourselves: escape byte by byte.
    const int run = length > 0 ? length : 1;
    for (int i = 0; i < run; ++i) AppendCode(out, kEscapeBase + static_cast<unsigned char>(bytes[at + i]));
    at += run;
  }
  return out;
}

std::string TextCodec::FromQString(const QString& text) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  ForEachCode(text, [&](char32_t code) {
    // Escapes are checked first in both modes, so an escaped byte comes back unchanged whatever
    // the encoding.
    if (IsEscape(code)) {
      out += static_cast<char>(code - kEscapeBase);
    } else if (utf8_) {
      AppendUtf8(out, code);
    } else {
      const auto found = codeToByte_.find(code);
      // A character that the code page lacks is written as '?'.
      out += found != codeToByte_.end() ? static_cast<char>(found->second) : '?';
    }
  });
  return out;
}

}  // namespace app
