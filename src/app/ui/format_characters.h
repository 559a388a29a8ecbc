#pragma once

#include <QString>

#include <vector>

namespace app {

// Characters that draw nothing or turn the direction of the text around them, so that a script can
// read otherwise than it runs: zero-width characters, direction marks, embeddings, overrides and
// isolates, and a byte-order mark inside the text.
const std::vector<char32_t>& FormatCharacters();

bool HasFormatCharacters(const QString& text);

// Each of them written as "<U+202E>", so that it shows and the text around it reads in order.
QString WithFormatCharactersShown(const QString& text);

// "U+202E" for the character.
QString CodePointName(char32_t c);

}  // namespace app
