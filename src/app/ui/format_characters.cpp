/*
 * Builds the list of format characters once and uses it to find them in text and to write each one
 * out as its code point.
 */
#include "app/ui/format_characters.h"

#include <algorithm>

namespace app {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

std::vector<char32_t> Range(char32_t first, char32_t last) {
  std::vector<char32_t> range;
  for (char32_t c = first; c <= last; ++c) range.push_back(c);
  return range;
}

// A byte-order mark that opens the text is no more than that.
bool IsFormatCharacterAt(const QString& text, qsizetype at) {
  // Every listed character lies below U+10000, so comparing one UTF-16 unit at a time is enough.
  const char32_t c = text[at].unicode();
  // Only the text's first unit counts as an opening byte-order mark; one further in is reported.
  if (c == kByteOrderMark && at == 0) return false;
  const std::vector<char32_t>& all = FormatCharacters();
  return std::find(all.begin(), all.end(), c) != all.end();
}

}  // namespace

const std::vector<char32_t>& FormatCharacters() {
  static const std::vector<char32_t> characters = [] {
    // Built on first use: U+061C, four inclusive ranges and the byte-order mark, 21 characters in
    // all.
    std::vector<char32_t> all{0x061C};
    for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0x200B, 0x200F},
                                      {0x202A, 0x202E},
                                      {0x2060, 0x2064},
                                      {0x2066, 0x2069}}) {
      const std::vector<char32_t> range = Range(first, last);
      all.insert(all.end(), range.begin(), range.end());
    }
    all.push_back(kByteOrderMark);
    return all;
  }();
  return characters;
}

bool HasFormatCharacters(const QString& text) {
  for (qsizetype at = 0; at < text.size(); ++at)
    if (IsFormatCharacterAt(text, at)) return true;
  return false;
}

QString WithFormatCharactersShown(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (IsFormatCharacterAt(text, at)) {
      shown += QLatin1Char('<') + CodePointName(text[at].unicode()) + QLatin1Char('>');
    } else {
      shown += text[at];
    }
  }
  return shown;
}

QString CodePointName(char32_t c) {
  // Padded to at least four upper-case hex digits: 0x61C gives "U+061C".
  return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace app
