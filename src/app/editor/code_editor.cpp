/*
 * Sets up a QScintilla editor for Kivo scripts. The constructor installs the lexer with its API
 * list, selection colours, indentation, a line-number margin, completion and clickable addresses,
 * then creates the LineMarks bound to this editor. Key presses for completion and for the next
 * mark are caught before QScintilla sees them. Ctrl and a click on a run of web-address style
 * emits addressClicked with the whole run.
 */
#include "app/editor/code_editor.h"

#include "app/editor/kivo_lexer.h"
#include "app/editor/kivo_styling.h"
#include "app/editor/line_marks.h"
#include "app/editor/script_apis.h"
#include "app/ui/format_characters.h"

#include <QKeyEvent>

namespace app {
namespace {

constexpr int kTabSize = 4;
const QColor kNavy(0x00, 0x00, 0x80);
constexpr int kWebAddressStyle = static_cast<int>(KivoStyle::kWebAddress);

}  // namespace

CodeEditor::CodeEditor(LibraryCatalogue& libraries, QWidget* parent) : QsciScintilla(parent) {
  // Positions are UTF-8 bytes, which OpenAddressAt relies on when it decodes a byte range.
  setUtf8(true);
  setEolMode(EolUnix);
  auto* lexer = new KivoLexer(this);
  new ScriptApis(lexer, libraries);  // the lexer's, which owns it
  setLexer(lexer);
  // A hotspot style makes clicks on addresses raise SCN_HOTSPOTCLICK, which OpenAddressAt handles.
  SendScintilla(SCI_STYLESETHOTSPOT, kWebAddressStyle, 1L);

  setSelectionForegroundColor(Qt::white);
  setSelectionBackgroundColor(kNavy);
  setAutoIndent(true);
  setTabWidth(kTabSize);
  // The language deletes TAB characters, which would join the words on either side.
  setIndentationsUseTabs(false);
  setBackspaceUnindents(true);
  setBraceMatching(SloppyBraceMatch);

  // The horizontal scroll bar follows the longest line.
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  // Starting at width 1 with tracking on, the scroll width grows to the longest line shown.
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);

  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  setMarginsFont(KivoLexer::EditorFont());
  connect(this, &QsciScintilla::linesChanged, this, &CodeEditor::FitLineNumbers);
  // Sizes the margin once before any linesChanged arrives.
  FitLineNumbers();

  setAutoCompletionSource(AcsAPIs);
  // The completion list opens by itself after two typed characters.
  setAutoCompletionThreshold(2);
  setAutoCompletionCaseSensitivity(false);
  setCallTipsStyle(CallTipsNoContext);
  setCallTipsVisible(0);

  connect(this, &QsciScintillaBase::SCN_HOTSPOTCLICK, this, &CodeEditor::OpenAddressAt);
  ShowFormatCharacters();
  marks_ = new LineMarks(*this);
}

// Drawn as they are, they would hide characters or turn the order the text reads in; each shows as
// a box with its code point instead, and the text stays as it is.
void CodeEditor::ShowFormatCharacters() {
  for (const char32_t c : FormatCharacters()) {
    // Representations are keyed by the character's UTF-8 bytes, matching setUtf8(true).
    const QByteArray encoded = QString::fromUcs4(&c, 1).toUtf8();
    SendScintilla(SCI_SETREPRESENTATION, encoded.constData(), CodePointName(c).toLatin1().constData());
  }
}

void CodeEditor::SetLines(const QStringList& lines) {
  QString text;
  // Every line gets "\n", the last one too: {"a","b"} gives "a\nb\n".
  for (const QString& line : lines) text.append(line).append(QLatin1Char('\n'));
  beginUndoAction();
  // Replacing the whole selection inside begin/endUndoAction keeps the change one undoable step.
  selectAll();
  replaceSelectedText(text);
  endUndoAction();
  setCursorPosition(0, 0);
}

void CodeEditor::ForgetHistory() {
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  setModified(false);
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
  // The modifiers must be exactly Ctrl: Ctrl+Shift+Space falls through to QScintilla.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
    autoCompleteFromAPIs();
    return;
  }
  if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
    marks_->GoToNext();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

void CodeEditor::FitLineNumbers() {
  // Wide enough for one more digit than the line count: 120 lines give "0000".
  setMarginWidth(0, QString(QString::number(lines()).size() + 1, QLatin1Char('0')));
}

void CodeEditor::OpenAddressAt(int position, int modifiers) {
  // A plain click on an address does nothing.
  if ((modifiers & SCMOD_CTRL) == 0) return;
  auto styleAt = [this](long at) { return static_cast<int>(SendScintilla(SCI_GETSTYLEAT, at)); };
  long start = position;
  long end = position;
  while (start > 0 && styleAt(start - 1) == kWebAddressStyle) --start;
  while (end < length() && styleAt(end) == kWebAddressStyle) ++end;
  emit addressClicked(
      QString::fromUtf8(bytes(static_cast<int>(start), static_cast<int>(end)).left(end - start)));
}

}  // namespace app
