#pragma once

#include <Qsci/qscistyle.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class QsciScintilla;

namespace app {

// Something wrong on one line of an editor's text, and what.
struct LineMark {
  int line = 0;    // from 0
  int column = 0;  // characters from the line's start
  int length = 0;  // characters under the indicator; 0 or past the line's end: to its end
  QString message;
};

// Faults shown on an editor's lines: a symbol in a margin of its own, an indicator under the text
// from the fault's column, and the messages as the line's annotation. Editing a line takes its
// marks away; lines that only move, because lines are put in or taken out before them, keep theirs.
class LineMarks final : public QObject {
  Q_OBJECT

 public:
  explicit LineMarks(QsciScintilla& editor);

  // Replaces the marks; several on one line share its symbol and annotation.
  void Show(std::vector<LineMark> marks);
  // The lines that carry a mark, from the top.
  std::vector<int> MarkedLines() const;
  // Puts the cursor at the start of the next marked line below it, else the first one; false
  // when no line is marked.
  bool GoToNext();

 private:
  void Render();
  void Draw(const LineMark& mark);
  void TextModified(int position, int modification, const QByteArray& text, int linesAdded);
  // Lines `first` to `last` lost their marks; the marks of the lines after them move by `by`.
  void Changed(int first, int last, int by);
  int LineOf(int position) const;
  bool AtLineStart(int position) const;
  bool AtLineEnd(int position) const;

  QsciScintilla& editor_;
  std::vector<LineMark> marks_;
  int marker_ = -1;
  int indicator_ = -1;
  QsciStyle annotation_;
};

}  // namespace app
