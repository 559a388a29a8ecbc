#include "app/editor/line_marks.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cassert>

#include <QStringList>

namespace app {
namespace {

// The margin beside the line numbers.
constexpr int kMargin = 1;
constexpr int kMarginWidth = 14;
// A style number above those of the lexer and Scintilla's own.
constexpr int kAnnotationStyle = 200;
const QColor kFaultColour(0xc0, 0x00, 0x00);
const QColor kAnnotationPaper(0xff, 0xf0, 0xf0);

QFont EditorFont(const QsciScintilla& editor) {
  return editor.lexer() != nullptr ? editor.lexer()->defaultFont() : editor.font();
}

}  // namespace

LineMarks::LineMarks(QsciScintilla& editor)
    : QObject(&editor),
      editor_(editor),
      annotation_(kAnnotationStyle, QStringLiteral("Fault"), kFaultColour, kAnnotationPaper,
                  EditorFont(editor)) {
  marker_ = editor_.markerDefine(QsciScintilla::Circle);
  indicator_ = editor_.indicatorDefine(QsciScintilla::SquiggleIndicator);
  assert(marker_ >= 0 && indicator_ >= 0);
  editor_.setMarkerBackgroundColor(kFaultColour, marker_);
  editor_.setMarkerForegroundColor(kFaultColour, marker_);
  editor_.setIndicatorForegroundColor(kFaultColour, indicator_);
  editor_.setMarginType(kMargin, QsciScintilla::SymbolMargin);
  editor_.setMarginMarkerMask(kMargin, 1 << marker_);
  editor_.setMarginWidth(kMargin, kMarginWidth);
  editor_.setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
  connect(&editor_, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int modification) { TextModified(position, modification); });
}

void LineMarks::Show(const std::vector<LineMark>& marks) {
  Clear();
  for (const LineMark& mark : marks) Add(mark);
}

void LineMarks::Add(const LineMark& mark) {
  if (mark.line < 0 || mark.line >= editor_.lines()) return;
  const auto lineLength = static_cast<int>(editor_.text(mark.line).remove(QLatin1Char('\n')).size());
  const int from = std::clamp(mark.column, 0, lineLength);
  const int to = mark.length > 0 ? std::min(from + mark.length, lineLength) : lineLength;
  editor_.fillIndicatorRange(mark.line, from, mark.line, to, indicator_);
  if ((editor_.markersAtLine(mark.line) & (1U << marker_)) == 0) editor_.markerAdd(mark.line, marker_);
  QStringList messages = editor_.annotation(mark.line).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A statement that fails on every round of a loop says so once.
  if (messages.contains(mark.message)) return;
  messages << mark.message;
  editor_.annotate(mark.line, messages.join(QLatin1Char('\n')), annotation_);
}

void LineMarks::Clear() {
  editor_.markerDeleteAll(marker_);
  editor_.clearAnnotations();
  ClearIndicator(0, editor_.length());
}

std::vector<int> LineMarks::MarkedLines() const {
  std::vector<int> lines;
  for (int line = editor_.markerFindNext(0, 1U << marker_); line >= 0;
       line = editor_.markerFindNext(line + 1, 1U << marker_))
    lines.push_back(line);
  return lines;
}

bool LineMarks::GoToNext() {
  int line = 0;
  int index = 0;
  editor_.getCursorPosition(&line, &index);
  int next = editor_.markerFindNext(line + 1, 1U << marker_);
  if (next < 0) next = editor_.markerFindNext(0, 1U << marker_);
  if (next < 0) return false;
  editor_.setCursorPosition(next, 0);
  editor_.ensureLineVisible(next);
  return true;
}

void LineMarks::ClearLine(int line) {
  editor_.markerDelete(line, marker_);
  editor_.clearAnnotations(line);
  const long start = editor_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  ClearIndicator(start, editor_.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line) - start);
}

void LineMarks::ClearIndicator(long start, long length) {
  editor_.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator_);
  editor_.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, start, length);
}

// Text goes in or out at `position`: the line it lands on is the one edited. Lines a deletion
// joins to it have given it their marks already.
void LineMarks::TextModified(int position, int modification) {
  if ((modification & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)) == 0)
    return;
  ClearLine(static_cast<int>(editor_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position)));
}

}  // namespace app
