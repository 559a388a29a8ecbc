/*
 * Shows script faults on an editor's lines. Show keeps only the marks that fall inside the text.
 * Render clears everything it drew and redraws each mark: a circle in margin 1, a squiggle
 * indicator, and the messages in a boxed annotation. The constructor defines the marker, the
 * indicator, the margin and the annotation style once, then listens to SCN_MODIFIED. Each
 * insertion or deletion goes to TextModified, which separates lines that were edited from lines
 * that only moved. Changed then drops the marks of the edited lines, shifts the marks below them
 * and redraws when anything changed.
 */
#include "app/editor/line_marks.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace app {
namespace {

using Sci = QsciScintillaBase;

// The margin beside the line numbers.
constexpr int kMargin = 1;
// Width of the symbol margin, in pixels.
constexpr int kMarginWidth = 14;
// A style number above those of the lexer and Scintilla's own.
constexpr int kAnnotationStyle = 200;
// Used for the marker, the indicator and the annotation text alike.
const QColor kFaultColour(0xc0, 0x00, 0x00);
const QColor kAnnotationPaper(0xff, 0xf0, 0xf0);

QFont EditorFont(const QsciScintilla& editor) {
  // Annotations use the lexer's default font when a lexer is set, so they line up with the styled
  // text.
  return editor.lexer() != nullptr ? editor.lexer()->defaultFont() : editor.font();
}

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

LineMarks::LineMarks(QsciScintilla& editor)
    : QObject(&editor),
      editor_(editor),
      annotation_(kAnnotationStyle, QStringLiteral("Fault"), kFaultColour, kAnnotationPaper,
                  EditorFont(editor)) {
  // The marker and the indicator are numbers that the editor hands out here. The margin mask and
  // every later drawing call depend on them.
  marker_ = editor_.markerDefine(QsciScintilla::Circle);
  indicator_ = editor_.indicatorDefine(QsciScintilla::SquiggleIndicator);
  assert(marker_ >= 0 && indicator_ >= 0);
  editor_.setMarkerBackgroundColor(kFaultColour, marker_);
  editor_.setMarkerForegroundColor(kFaultColour, marker_);
  editor_.setIndicatorForegroundColor(kFaultColour, indicator_);
  editor_.setMarginType(kMargin, QsciScintilla::SymbolMargin);
  // Margin 1 shows this marker and no other.
  editor_.setMarginMarkerMask(kMargin, 1 << marker_);
  editor_.setMarginWidth(kMargin, kMarginWidth);
  editor_.setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
  connect(&editor_, &Sci::SCN_MODIFIED, this,
          [this](int position, int modification, const char* text, int length, int linesAdded) {
            // Only insertions and deletions can move or spoil a mark. With no marks there is
            // nothing to update, so the work is skipped.
            if ((modification & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0 && !marks_.empty())
              TextModified(position, modification, text != nullptr ? QByteArray(text, length) : QByteArray(),
                           linesAdded);
          });
}

void LineMarks::Show(std::vector<LineMark> marks) {
  marks_ = std::move(marks);
  // Marks on lines the text does not have are dropped before drawing.
  std::erase_if(marks_,
                [this](const LineMark& mark) { return mark.line < 0 || mark.line >= editor_.lines(); });
  Render();
}

std::vector<int> LineMarks::MarkedLines() const {
  std::vector<int> lines;
  for (const LineMark& mark : marks_) lines.push_back(mark.line);
  std::sort(lines.begin(), lines.end());
  // Several marks can share a line, so the list is sorted and duplicates are removed.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

bool LineMarks::GoToNext() {
  const std::vector<int> lines = MarkedLines();
  if (lines.empty()) return false;
  int line = 0;
  int index = 0;
  editor_.getCursorPosition(&line, &index);
  const auto next = std::upper_bound(lines.begin(), lines.end(), line);
  const int target = next != lines.end() ? *next : lines.front();
  editor_.setCursorPosition(target, 0);
  editor_.ensureLineVisible(target);
  return true;
}

void LineMarks::Render() {
  // Everything this object drew is cleared first, so Draw only ever adds.
  editor_.markerDeleteAll(marker_);
  editor_.clearAnnotations();
  editor_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator_);
  editor_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(editor_.length()));
  for (const LineMark& mark : marks_) Draw(mark);
}

void LineMarks::Draw(const LineMark& mark) {
  // The line's length without its line feed.
  const auto lineLength = static_cast<int>(editor_.text(mark.line).remove(QLatin1Char('\n')).size());
  const int from = std::clamp(mark.column, 0, lineLength);
  // Column 4 with length 10 on an 8-character line underlines columns 4 to 8. Length 0 also runs
  // to the line's end.
  const int to = mark.length > 0 ? std::min(from + mark.length, lineLength) : lineLength;
  editor_.fillIndicatorRange(mark.line, from, mark.line, to, indicator_);
  // A line with several marks gets a single symbol.
  if ((editor_.markersAtLine(mark.line) & (1U << marker_)) == 0) editor_.markerAdd(mark.line, marker_);
  QStringList messages = editor_.annotation(mark.line).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The annotation keeps one copy of each distinct message, one per line.
  if (messages.contains(mark.message)) return;
  messages << mark.message;
  editor_.annotate(mark.line, messages.join(QLatin1Char('\n')), annotation_);
}

// `text` went in at `position`, or came out from there. Whole lines put in before a line or
// after it, or taken out whole, leave the lines around them as they were.
void LineMarks::TextModified(int position, int modification, const QByteArray& text, int linesAdded) {
  // A notification without text changes nothing here.
  if (text.isEmpty()) return;
  const bool inserted = (modification & Sci::SC_MOD_INSERTTEXT) != 0;
  const int line = LineOf(position);
  // linesAdded is negative for a deletion, so only its size is used and the sign comes from
  // `inserted`.
  const int lines = std::abs(linesAdded);
  // The lines edited or taken out, numbered as before the change.
  int first = line;
  int last = inserted ? line : line + lines;
  if (AtLineStart(position) && IsLineBreak(text.back())) {
    last = inserted ? line - 1 : line + lines - 1;
  } else if (IsLineBreak(text.front()) &&
             AtLineEnd(inserted ? position + static_cast<int>(text.size()) : position)) {
    first = line + 1;
  }
  Changed(first, last, inserted ? lines : -lines);
}

void LineMarks::Changed(int first, int last, int by) {
  const size_t before = marks_.size();
  std::erase_if(marks_, [&](const LineMark& mark) { return mark.line >= first && mark.line <= last; });
  bool moved = false;
  for (LineMark& mark : marks_) {
    // Marks above the edit, and all marks when no lines were added or removed, stay where they
    // are.
    if (mark.line <= last || by == 0) continue;
    mark.line += by;
    moved = true;
  }
  // Redraws only when a mark was removed or moved.
  if (moved || marks_.size() != before) Render();
}

int LineMarks::LineOf(int position) const {
  // Scintilla counts positions in bytes of its document.
  return static_cast<int>(
      editor_.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

bool LineMarks::AtLineStart(int position) const {
  return editor_.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(LineOf(position))) ==
         position;
}

bool LineMarks::AtLineEnd(int position) const {
  return editor_.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(LineOf(position))) ==
         position;
}

}  // namespace app
