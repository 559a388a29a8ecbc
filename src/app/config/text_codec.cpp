/*
 * Converts between catalogue bytes and QString through a common::CodePage. Decoding passes each
 * code point to AppendCode, which writes UTF-16. Encoding walks the QString's code points and asks
 * the page to encode each one.
 */
#include "app/config/text_codec.h"

namespace app {
namespace {

void AppendCode(QString& out, char32_t code) {
  // Code points above U+FFFF take two UTF-16 units: U+1F600 becomes D83D DE00.
  if (code >= 0x10000) {
    out.append(QChar(QChar::highSurrogate(code)));
    out.append(QChar(QChar::lowSurrogate(code)));
  } else {
    out.append(QChar(static_cast<char16_t>(code)));
  }
}

// Code points of `text`; a lone surrogate (never made by this codec) stands for U+FFFD.
template <typename Visit>
void ForEachCode(const QString& text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    // Only a high surrogate followed by a low one forms a code point, and the index then skips
    // both units.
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

}  // namespace

TextCodec TextCodec::ForCodePage(const std::string& codePage) {
  return TextCodec(common::CodePage::Find(codePage).value_or(common::CodePage()));
}

QString TextCodec::ToQString(std::string_view bytes) const {
  QString out;
  // Only a size hint: one UTF-16 unit per byte holds for single-byte code pages.
  out.reserve(static_cast<qsizetype>(bytes.size()));
  page_.Decode(bytes, [&](char32_t code) { AppendCode(out, code); });
  return out;
}

std::string TextCodec::FromQString(const QString& text) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  ForEachCode(text, [&](char32_t code) {
    // Each code point the page cannot encode adds a single '?', even one that took two UTF-16
    // units.
    if (!page_.Encode(code, out)) out += '?';
  });
  return out;
}

}  // namespace app
