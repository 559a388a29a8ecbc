/*
 * Colours Kivo text in QScintilla. styleText hands the requested byte range to StyleKivo, starting
 * in the mode that the line before left in its line state. It writes the returned runs as
 * consecutive styles and stores each line's closing mode as that line's state, so a later call can
 * start on any line. The other overrides give each KivoStyle a name, a colour and a font built
 * from EditorFont, mark braces as block delimiters, and count full stops as word characters.
 */
#include "app/editor/kivo_lexer.h"

#include "app/editor/kivo_styling.h"

#include <Qsci/qsciscintilla.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace app {
namespace {

constexpr int kFontPixels = 13;
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kBlue(0x00, 0x00, 0xff);
const QColor kFuchsia(0xff, 0x00, 0xff);
const QColor kRed(0xff, 0x00, 0x00);

KivoStyle StyleOf(int style) {
  return static_cast<KivoStyle>(style);
}

}  // namespace

KivoLexer::KivoLexer(QObject* parent) : QsciLexerCustom(parent) {}

QFont KivoLexer::EditorFont() {
  QFont font(QStringLiteral("COURIER NEW"));
  font.setStyleHint(QFont::Monospace);
  // The editor takes sizes in points; 13 pixels at the screen's resolution.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, 96 dpi is assumed. At 96 dpi, 13 * 72 / 96 gives 9.75 points; at 144
  // dpi it gives 6.5 points.
  const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  font.setPointSizeF(kFontPixels * 72.0 / dpi);
  return font;
}

QString KivoLexer::description(int style) const {
  switch (StyleOf(style)) {
    case KivoStyle::kDefault:
      return QStringLiteral("Default");
    case KivoStyle::kLineComment:
      return QStringLiteral("Line comment");
    case KivoStyle::kBlockComment:
      return QStringLiteral("Block comment");
    case KivoStyle::kNumber:
      return QStringLiteral("Number");
    case KivoStyle::kKeyword:
      return QStringLiteral("KIVO Default");
    case KivoStyle::kTypeKeyword:
      return QStringLiteral("Type keyword");
    case KivoStyle::kString:
      return QStringLiteral("Quoted text");
    case KivoStyle::kDelimiter:
      return QStringLiteral("Delimiter");
    case KivoStyle::kBrace:
      return QStringLiteral("Brace");
    case KivoStyle::kWebAddress:
      return QStringLiteral("Web address");
  }
  // An empty name tells QScintilla that the lexer does not use this style number.
  return {};  // no such style
}

QColor KivoLexer::defaultColor(int style) const {
  switch (StyleOf(style)) {
    case KivoStyle::kLineComment:
    case KivoStyle::kBlockComment:
      return kNavy;
    case KivoStyle::kNumber:
      return kFuchsia;
    case KivoStyle::kKeyword:
      return kGreen;
    case KivoStyle::kTypeKeyword:
    case KivoStyle::kString:
    case KivoStyle::kBrace:
    case KivoStyle::kWebAddress:
      return kBlue;
    case KivoStyle::kDelimiter:
      return kRed;
    case KivoStyle::kDefault:
      break;
  }
  // kDefault and any number outside the enum are drawn in black.
  return Qt::black;
}

QFont KivoLexer::defaultFont(int style) const {
  // Every style starts from the same face and size. Comments are made italic, numbers and
  // statement keywords bold, and web addresses underlined.
  QFont font = EditorFont();
  switch (StyleOf(style)) {
    case KivoStyle::kLineComment:
    case KivoStyle::kBlockComment:
      font.setItalic(true);
      break;
    case KivoStyle::kNumber:
    case KivoStyle::kKeyword:
      font.setBold(true);
      break;
    case KivoStyle::kWebAddress:
      font.setUnderline(true);
      break;
    default:
      break;
  }
  return font;
}

QColor KivoLexer::defaultPaper(int) const {
  return Qt::white;
}

int KivoLexer::braceStyle() const {
  return static_cast<int>(KivoStyle::kBrace);
}

const char* KivoLexer::wordCharacters() const {
  return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";
}

const char* KivoLexer::blockStart(int* style) const {
  // The style is written only when the caller passes a place for it.
  if (style != nullptr) *style = braceStyle();
  return "{";
}

const char* KivoLexer::blockEnd(int* style) const {
  if (style != nullptr) *style = braceStyle();
  return "}";
}

// Scintilla asks from the start of a line; the line before says whether it starts inside a
// literal or a comment.
void KivoLexer::styleText(int start, int end) {
  QsciScintilla* text = editor();
  // Without an attached editor, or for an empty range, nothing is styled.
  if (text == nullptr || end <= start) return;
  const auto firstLine =
      static_cast<int>(text->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
  KivoMode mode = KivoMode::kCode;
  if (firstLine > 0) {
    // Scintilla's line state defaults to 0, which is kCode. Values above kStringInBlockComment are
    // ignored and the range starts in code.
    const long state = text->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1);
    if (state > 0 && state <= static_cast<long>(KivoMode::kStringInBlockComment))
      mode = static_cast<KivoMode>(state);
  }
  const QByteArray bytes = text->bytes(start, end);
  // The view is capped at end - start bytes, so the runs never style past the requested range.
  const KivoStyling styling = StyleKivo(
      std::string_view(bytes.constData(), std::min<std::size_t>(static_cast<std::size_t>(bytes.size()),
                                                                static_cast<std::size_t>(end - start))),
      mode);
  // The runs cover the text consecutively, so each setStyling continues where the previous one
  // stopped.
  startStyling(start);
  for (const KivoRun& run : styling.runs) setStyling(run.length, static_cast<int>(run.style));
  int line = firstLine;
  for (const KivoMode lineEnd : styling.lineEnds)
    text->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line++, static_cast<long>(lineEnd));
}

}  // namespace app
