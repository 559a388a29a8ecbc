#pragma once

#include <QString>

namespace app {

// More characters than any screen shows on a label or in a list cell. Laying out a longer text (a
// catalogue's link may be megabytes) would stop the window for seconds.
inline constexpr qsizetype kScreenfulChars = 4096;

// `text` cut after a screenful, with "…" for the rest; the full text stays with the caller (an edit
// field, the record itself).
inline QString Screenful(const QString& text) {
  if (text.size() <= kScreenfulChars) return text;
  qsizetype length = kScreenfulChars;
  if (text.at(length - 1).isHighSurrogate()) --length;
  return text.left(length) + QChar(0x2026);
}

}  // namespace app
